# Exit says farewell and ends the run once the farewell is dismissed.
ok
click Start.ok
tick 3
click sel.Exit
expect box none "Zarnith(v1.3)" "Thanks for playing Zarnith!"
# Behind the farewell the run goes on: the menu is shown and its watchers tick.
expect shown sel
tick 2
ok
expect ended
expect nobox
expect shown
