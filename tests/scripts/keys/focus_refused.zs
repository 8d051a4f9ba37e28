# exit: 2
# The focus goes nowhere a click could not: the tower, closed in a new game.
ok
click Start.ok
tick 3
focus sel.twr
