# exit: 2
ok
click Start.ok
tick 3
close sel
ok
expect ended
expect shown
close sel
