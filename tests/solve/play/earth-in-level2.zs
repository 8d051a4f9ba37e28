# Earth: Level1 won with Quake 4 times, then Level2 entered: the Water Mage at HP 2 and MP 1.
# It makes tests/solve/earth-in-level2.zsave.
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
save earth-in-level2.zsave
