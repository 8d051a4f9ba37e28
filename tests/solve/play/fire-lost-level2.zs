# Fire: Level1 won with Flare 4 times, then Level2 entered at HP 2 and lost.
# It makes tests/solve/fire-lost-level2.zsave.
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
save fire-lost-level2.zsave
