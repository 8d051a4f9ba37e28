# The defeat: one box however long it stays open, HP 1, and 5 money less that never stays
# below 0 once the main menu has ticked.
ok
click Start.ok
tick 3
click sel.cam
dblclick camp.Option1
tick
ok
# The Holy Sage strikes 1 per turn; the player only focuses.
click Bat.Command2
ok
tick 2
ok
click Bat.Command2
ok
tick 2
ok
click Bat.Command2
ok
tick 2
ok
click Bat.Command2
ok
tick 2
ok
click Bat.Command2
ok
tick 2
expect box warning "Opponent attacks" "The enemy used strike"
# The damage waits for the box, so the defeat watch sees nothing yet.
expect Bat.HP = "1"
tick 3
expect boxes 1
ok
expect Bat.HP = "0"
tick
expect box error "R.I.P." "You were defeated"
tick 20
expect boxes 1
ok
expect nobox
expect shown sel
expect Bat.HP = "1"
expect Bat.MP = "5"
expect sel.money = "5"
tick
expect sel.HP = "1"
expect nobox

# The second defeat leaves 0 money.
click sel.cam
dblclick camp.Option1
tick
ok
click Bat.Command2
ok
tick 2
ok
click Bat.Command2
ok
tick 2
ok
click Bat.Command2
ok
tick 2
ok
click Bat.Command2
ok
tick 2
ok
click Bat.Command2
ok
tick 2
ok
tick
expect box error "R.I.P." "You were defeated"
ok
expect sel.money = "0"

# The third would leave -5: the main menu's watcher raises it to 0 on its next tick.
click sel.cam
dblclick camp.Option1
tick
ok
click Bat.Command2
ok
tick 2
ok
click Bat.Command2
ok
tick 2
ok
click Bat.Command2
ok
tick 2
ok
click Bat.Command2
ok
tick 2
ok
click Bat.Command2
ok
tick 2
ok
tick
expect box error "R.I.P." "You were defeated"
ok
expect sel.money = "-5"
tick
expect sel.money = "0"
expect Bat.HP = "1"
# A defeat changes no progress.
expect camp.lv = "1"
expect Stats.exp = "0"
