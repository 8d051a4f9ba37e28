# A saved game that is not there.
# exit: 2
ok
load no-such-game.zsave
