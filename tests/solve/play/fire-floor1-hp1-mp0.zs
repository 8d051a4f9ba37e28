# Fire: Level1 won with Flare 4 times, Floor1 left by Retreat at HP 1 and MP 0, then entered again holding a Holy Water.
# It makes tests/solve/fire-floor1-hp1-mp0.zsave.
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
click sel.twr
tick
dblclick towr.Option1
tick 2
click Bat.F1
tick
ok
tick 3
ok
tick 2
click Bat.Command1
tick
ok
tick
click sel.twr
tick
dblclick towr.Option1
tick 2
save fire-floor1-hp1-mp0.zsave
