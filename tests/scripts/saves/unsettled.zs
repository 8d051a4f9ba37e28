# A run is saved only at rest: not while a box is open, nor while a round would still change
# something (here the start screen's OK has just made the main menu's watchers due).
# exit: 2
ok
click Start.ok
save early.zsave
