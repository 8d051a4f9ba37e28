# An inventory first opened after a herb was bought comes up with the herb chosen and its
# description shown.
ok
click Start.ok
tick 3
click sel.sh
tick
click Shop.Command1
tick
click Shop.Command5
click sel.i
expect shown inv
expect focus inv.herb
expect inv.herb selected
expect inv.dis = "Recovers 5 HP"
expect inv.i1 = "1"
expect inv.fruit disabled
# Leaving by "<<Back" gives it the focus; the next showing returns there and keeps the text.
click inv.Command1
click sel.i
expect focus inv.Command1
expect inv.herb selected
expect inv.dis = "Recovers 5 HP"
click inv.ten
expect inv.dis = "Fully recovers HP and MP.It can only be used outside of battle(main menu>rest)"
