# Water: Level1 won, Level2 lost until one tent is left, that tent rested with, then three
# battles of Floor1 each left by Retreat after one Bubble: HP 2, MP 2.
# No money, tent or battle item is left: the final level can no longer be won. It makes
# tests/solve/stuck-campaign2-hp2.zsave and the timeline beside it, stuck-campaign2-hp2.ztimeline.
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
click sel.twr
tick 50
dblclick towr.Option1
tick 50
click Bat.W1
tick 50
ok
tick 50
ok
tick 50
click Bat.Command1
tick 50
ok
tick 50
click sel.twr
tick 50
dblclick towr.Option1
tick 50
click Bat.W1
tick 50
ok
tick 50
ok
tick 50
click Bat.Command1
tick 50
ok
tick 50
click sel.twr
tick 50
dblclick towr.Option1
tick 50
click Bat.W1
tick 50
ok
tick 50
ok
tick 50
click Bat.Command1
tick 50
ok
tick 50
save stuck-campaign2-hp2.zsave
