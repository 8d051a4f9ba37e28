# Earth: Level1 won with Quake 4 times, then Level2 entered at HP 2 and lost.
# It makes tests/solve/earth-lost-level2.zsave.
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
click sel.cam
tick
dblclick camp.Option2
tick 2
ok
tick
click Bat.E1
tick
ok
tick 3
ok
tick 2
ok
tick 2
save earth-lost-level2.zsave
