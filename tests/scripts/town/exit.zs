# Exit says farewell and ends the run: nothing ticks or clicks afterwards.
ok
click Start.ok
tick 3
click sel.Exit
expect box none "Zarnith(v1.3)" "Thanks for playing Zarnith!"
# The menu's watchers keep ticking while the farewell is open.
tick 2
ok
expect ended
expect nobox
