# load replaces the whole run: a box open in it is gone, and so is the end of a run.
ok
click Start.ok
tick 3
save menu.zsave
click sel.about
expect boxes 1
load menu.zsave
expect nobox
expect shown sel
click sel.Exit
ok
expect ended
load menu.zsave
expect shown sel
click sel.sta
tick
expect shown Stats
