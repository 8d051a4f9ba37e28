# A game saved in the shop, played on and loaded back: the purchases after the save are gone,
# the screens, the focus and the order of the timers are as they were.
ok
click Start.fire
click Start.ok
tick 3
click sel.sh
tick 3
click Shop.Command1
tick 3
expect inv.i1 = "1"
expect sel.money = "5"
save shop.zsave
click Shop.Command1
tick 3
expect inv.i1 = "2"
expect sel.money = "0"
load shop.zsave
expect nobox
expect shown Shop
expect inv.i1 = "1"
expect sel.money = "5"
expect Shop.mon = "5"
expect Stats.FX = "5"
expect focus Shop.Command1
# The loaded run plays on as the saved one would have.
click Shop.Command5
tick 3
expect shown sel
expect focus sel.sh
click sel.sh
expect focus Shop.Command5
# Saving twice over the same file, then loading, gives the same state again.
tick 3
save shop.zsave
save shop.zsave
load shop.zsave
expect shown Shop
expect sel.money = "5"
