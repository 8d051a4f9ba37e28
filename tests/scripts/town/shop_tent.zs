# Funds exactly equal to a price are enough; a tent raises the tents count, shown from the next
# tick.
ok
click Start.ok
tick 3
click sel.sh
tick
click Shop.Command3
click Shop.Command3
expect sel.money = "0"
expect inv.if = "4"
expect Shop.t = "2"
tick
expect Shop.t = "4"
expect Shop.mon = "0"
