# Water: Level1 won, then Level2 lost again and again, the items used and the tents rested with,
# until no money, tent or item is left, at HP 1.
# No money, tent or battle item is left: the final level can no longer be won. It makes
# tests/solve/stuck-campaign2-hp1.zsave and the timeline beside it, stuck-campaign2-hp1.ztimeline.
ok
click Start.ok
tick 50
click sel.cam
tick 50
dblclick camp.Option1
tick 50
ok
tick 50
click Bat.W1
tick 50
ok
tick 50
ok
tick 50
click Bat.W1
tick 50
ok
tick 50
ok
tick 50
click Bat.W1
tick 50
ok
tick 50
ok
tick 50
click Bat.W1
tick 50
ok
tick 50
ok
tick 50
click sel.cam
tick 50
dblclick camp.Option2
tick 50
ok
tick 50
click Bat.i1
tick 50
ok
tick 50
ok
tick 50
click Bat.i1
tick 50
ok
tick 50
ok
tick 50
click Bat.i2
tick 50
ok
tick 50
ok
tick 50
click Bat.i3
tick 50
ok
tick 50
ok
tick 50
click Bat.W1
tick 50
ok
tick 50
ok
tick 50
click Bat.W1
tick 50
ok
tick 50
ok
tick 50
ok
tick 50
click sel.cam
tick 50
dblclick camp.Option2
tick 50
ok
tick 50
click Bat.W1
tick 50
ok
tick 50
ok
tick 50
ok
tick 50
click sel.cam
tick 50
dblclick camp.Option2
tick 50
ok
tick 50
click Bat.W1
tick 50
ok
tick 50
ok
tick 50
ok
tick 50
click sel.cam
tick 50
dblclick camp.Option2
tick 50
ok
tick 50
click Bat.W1
tick 50
ok
tick 50
ok
tick 50
ok
tick 50
click sel.Command1
tick 50
ok
tick 50
click sel.cam
tick 50
dblclick camp.Option2
tick 50
ok
tick 50
click Bat.W1
tick 50
ok
tick 50
ok
tick 50
click Bat.W1
tick 50
ok
tick 50
ok
tick 50
click Bat.W1
tick 50
ok
tick 50
ok
tick 50
ok
tick 50
click sel.Command1
tick 50
ok
tick 50
click sel.cam
tick 50
dblclick camp.Option2
tick 50
ok
tick 50
click Bat.W1
tick 50
ok
tick 50
ok
tick 50
click Bat.W1
tick 50
ok
tick 50
ok
tick 50
click Bat.W1
tick 50
ok
tick 50
ok
tick 50
ok
tick 50
save stuck-campaign2-hp1.zsave
