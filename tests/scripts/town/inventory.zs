# A new run's inventory: only the tents can be looked at, the focus goes to "<<Back", and the
# focus comes back to the control that had it last, even after an entry has opened.
ok
click Start.ok
tick 3
click sel.i
expect shown inv
expect focus inv.Command1
expect inv.dis = "Click on an item you wish to check."
expect inv.if = "2"
expect inv.i1 = "0"
expect inv.id = "0"
expect inv.ten enabled
expect inv.ten unselected
expect inv.herb disabled
expect inv.fruit disabled
expect inv.holy disabled
expect inv.sp1 disabled
expect inv.sp2 disabled
expect inv.weak disabled
expect inv.deat disabled
click inv.ten
expect inv.ten selected
expect inv.dis = "Fully recovers HP and MP.It can only be used outside of battle(main menu>rest)"
click inv.Command1
expect shown sel
# A herb bought now opens its entry on the next tick, and the entry stays open.
click sel.sh
tick
click Shop.Command1
tick
expect inv.herb enabled
click Shop.Command5
click sel.i
# Not the first showing: the focus returns to "<<Back", no entry is chosen for the player and
# the last description is still there.
expect focus inv.Command1
expect inv.herb unselected
expect inv.ten selected
expect inv.dis = "Fully recovers HP and MP.It can only be used outside of battle(main menu>rest)"
click inv.herb
expect inv.dis = "Recovers 5 HP"
expect inv.ten unselected
