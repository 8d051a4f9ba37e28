# Fire: Level1 won with Flare 4 times, Level2 entered at HP 2 and lost, then entered again at HP 1.
# It makes tests/solve/fire-level2-again.zsave.
tick
ok
tick
click Start.fire
tick
click Start.ok
tick 3
click sel.cam
tick
dblclick camp.Option1
tick 2
ok
tick
click Bat.F1
tick
ok
tick 3
ok
tick 2
click Bat.F1
tick
ok
tick 3
ok
tick 2
click Bat.F1
tick
ok
tick 3
ok
tick 2
click Bat.F1
tick
ok
tick 3
ok
tick 2
click sel.cam
tick
dblclick camp.Option2
tick 2
ok
tick
click Bat.F1
tick
ok
tick 3
ok
tick 2
ok
tick 2
click sel.cam
tick
dblclick camp.Option2
tick 2
ok
tick
save fire-level2-again.zsave
