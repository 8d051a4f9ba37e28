# A saved game replaces only a saved game: a folder where the file would go is refused, and
# stays as it was.
# exit: 2
ok
click Start.ok
tick 3
save .
