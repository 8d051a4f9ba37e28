# Earth: Level1 won with Quake 4 times, a rest, then Floor1 won with Quake 3 times.
# It makes tests/solve/earth-two-battles.zsave.
tick
ok
tick
click Start.earth
tick
click Start.ok
tick 3
click sel.cam
tick
dblclick camp.Option1
tick 2
ok
tick
click Bat.E1
tick
ok
tick 3
ok
tick 2
click Bat.E1
tick
ok
tick 3
ok
tick 2
click Bat.E1
tick
ok
tick 3
ok
tick 2
click Bat.E1
tick
ok
tick 3
ok
tick 2
click sel.Command1
tick 2
ok
tick
click sel.twr
tick
dblclick towr.Option1
tick 2
click Bat.E1
tick
ok
tick 3
ok
tick 2
click Bat.E1
tick
ok
tick 3
ok
tick 2
click Bat.E1
tick
ok
tick 3
ok
tick 2
save earth-two-battles.zsave
