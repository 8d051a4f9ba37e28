# Water: Level1 won, Level2 lost until one tent is left, the EXP given to HP (maximum 7), the
# tent rested with, then five battles of Floor1 each left by Retreat after one Bubble: HP 2, MP 0.
# No money, tent or battle item is left: the final level can no longer be won. It makes
# tests/solve/stuck-campaign2-hp2-mp0.zsave and the timeline beside it, stuck-campaign2-hp2-mp0.ztimeline.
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
click sel.sta
tick 50
click Stats.HE
tick 50
click Stats.HE
tick 50
click Stats.back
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
save stuck-campaign2-hp2-mp0.zsave
