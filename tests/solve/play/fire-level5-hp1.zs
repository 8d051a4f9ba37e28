# Fire, by the way the solver found: Level4 won with 1 HP of 12 left, then Level5 entered.
# It makes tests/solve/fire-level5-hp1.zsave.
ok
click Start.fire
click Start.ok
tick 10
load /tmp/saves/new-fire.zsave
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
click sel.sta
tick
click Stats.HE
tick 2
click Stats.HE
tick 2
click Stats.back
tick
click sel.Command1
tick 2
ok
tick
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
click Bat.i2
tick 2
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
click Bat.i3
tick 2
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
click Bat.i1
tick 2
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
click Bat.i4
tick
ok
tick 3
ok
tick 2
click sel.sta
tick
click Stats.HE
tick 2
click Stats.HE
tick 2
click Stats.HE
tick 2
click Stats.back
tick
click sel.Command1
tick 2
ok
tick
click sel.cam
tick
dblclick camp.Option3
tick 2
ok
tick
click Bat.i4
tick 2
ok
tick 3
ok
tick 2
click Bat.W1
tick
ok
tick 3
ok
tick 2
click Bat.W1
tick
ok
tick 3
ok
tick 2
click Bat.i2
tick 2
ok
tick 3
ok
tick 2
click Bat.W1
tick
ok
tick 3
ok
tick 2
click Bat.W1
tick
ok
tick 3
ok
tick 2
click Bat.W1
tick
ok
tick 3
ok
tick 2
click sel.sta
tick
click Stats.HE
tick 2
click Stats.HE
tick 2
click Stats.back
tick
click sel.sh
tick 2
click Shop.Command3
tick 2
click Shop.Command5
tick
click sel.Command1
tick 2
ok
tick
click sel.cam
tick
dblclick camp.Option4
tick 2
ok
tick
click Bat.i4
tick 2
ok
tick 3
ok
tick 2
click Bat.i4
tick 2
ok
tick 3
ok
tick 2
click Bat.i1
tick 2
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
click Bat.i1
tick 2
ok
tick 3
ok
tick 2
click Bat.i5
tick 2
ok
tick 3
ok
tick 2
click Bat.i4
tick 2
ok
tick 3
ok
tick 2
expect Bat.HP = "1"
expect Stats.HP = "12"
expect camp.lv = "5"
click sel.cam
tick 5
dblclick camp.Option5
tick 5
ok
tick 5
expect shown Bat
save fire-level5-hp1.zsave
