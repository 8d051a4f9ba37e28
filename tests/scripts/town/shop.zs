# The shop of a new run, with 10 dollars: prices, refusals and the display copies.
ok
click Start.ok
tick 3
click sel.sh
expect shown Shop
# Until its first tick the display is empty; the tick fills it from the money and the counts.
expect Shop.mon = ""
expect Shop.t = ""
tick
expect Shop.mon = "10"
expect Shop.h = "0"
expect Shop.f = "0"
expect Shop.b = "0"
expect Shop.t = "2"
expect Shop.dp = ""
# A fruit costs more than 10 and a blast too; nothing changes.
click Shop.Command2
expect box error "Zarnith(v1.3)" "Not enough funds"
ok
click Shop.Command4
expect box error "Zarnith(v1.3)" "Not enough funds"
ok
expect sel.money = "10"
expect inv.i2 = "0"
expect inv.i4 = "0"
# Three herbs in a row, before the display has caught up: the first two are paid for, the
# third is refused, because the price is tested against the money that is left.
click Shop.Command1
click Shop.Command1
expect sel.money = "0"
expect Shop.mon = "10"
click Shop.Command1
expect box error "Zarnith(v1.3)" "Not enough funds"
ok
expect sel.money = "0"
expect inv.i1 = "2"
# A tent is refused too with no money left, and the death powder stays on sale.
click Shop.Command3
expect box error "Zarnith(v1.3)" "Not enough funds"
ok
click Shop.Command6
expect box error "Zarnith(v1.3)" "Not enough funds"
ok
expect inv.if = "2"
expect inv.id = "0"
expect Shop.Command6 visible
expect Shop.Label6 visible
tick
expect Shop.mon = "0"
expect Shop.h = "2"
expect Shop.dp = ""
# The display follows the money while the shop is hidden.
click Shop.Command5
expect shown sel
tick 2
expect sel.money = "0"
click sel.sh
expect Shop.mon = "0"
expect Shop.h = "2"
