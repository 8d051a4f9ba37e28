# After the victory over campaign Level1 the bag's herbs, fruit and holy water open their
# entries; the inventory, opened first now, comes up with the herb chosen. The prize money
# buys a blast, which opens the blast's entry on the next tick.
ok
click Start.ok
tick 3
click sel.cam
tick
dblclick camp.Option1
ok
tick 3
click Bat.W1
ok
tick 3
ok
tick 3
click Bat.W1
ok
tick 3
ok
tick 3
click Bat.W1
ok
tick 3
ok
tick 3
click Bat.W1
ok
tick 3
expect box warning "Holy Sage" "Good.Now take this key and this bag to continue your journey"
ok
expect shown sel
expect inv.i1 = "2"
expect inv.i2 = "1"
expect inv.i3 = "1"
tick
expect inv.herb enabled
expect inv.fruit enabled
expect inv.holy enabled
expect inv.sp1 disabled
expect inv.sp2 disabled
expect inv.weak disabled
expect inv.deat disabled
click sel.i
expect focus inv.herb
expect inv.herb selected
expect inv.dis = "Recovers 5 HP"
click inv.holy
expect inv.dis = "Fully recovers HP and MP"
click inv.fruit
expect inv.dis = "Recovers 10 HP"
click inv.Command1
click sel.sh
tick
expect Shop.mon = "20"
expect Shop.h = "2"
expect Shop.f = "1"
click Shop.Command4
expect sel.money = "0"
expect inv.i4 = "1"
tick
expect inv.sp1 enabled
expect Shop.b = "1"
click Shop.Command5
click sel.i
expect focus inv.Command1
expect inv.dis = "Recovers 10 HP"
click inv.sp1
expect inv.dis = "Enemy takes 3 HP damage"
