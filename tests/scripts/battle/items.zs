# The battle items: each acts, is counted, shows its message and passes the turn; Herb and
# Fruit heal up to the maximum HP.
ok
click Start.ok
tick 3
click sel.cam
dblclick camp.Option1
tick
ok
# Four Bubbles beat the Holy Sage and bring the bag of Level1.
click Bat.W1
ok
tick 2
ok
click Bat.W1
ok
tick 2
ok
click Bat.W1
ok
tick 2
ok
click Bat.W1
ok
tick 2
ok
tick
expect inv.i1 = "2"
expect inv.i2 = "1"
expect inv.i3 = "1"
expect sel.money = "20"
# A Blast from the shop, and two more points of maximum HP.
click sel.sh
click Shop.Command4
tick
expect inv.i4 = "1"
click Shop.Command5
click sel.sta
click Stats.HE
click Stats.HE
expect Stats.HP = "7"
click Stats.back
tick
click sel.twr
dblclick towr.Option1
tick
expect Bat.mh = "7"
expect Bat.HP = "2"
expect Bat.MP = "1"
expect Bat.i1 visible
expect Bat.i2 visible
expect Bat.i3 visible
expect Bat.i4 visible
expect Bat.i5 hidden
expect Bat.i6 hidden
expect Bat.dp hidden

click Bat.Command2
ok
tick 2
expect box warning "Opponent attacks" "The enemy used strike"
ok
expect Bat.HP = "1"
expect Bat.MP = "5"

# Herb below the cap: 1 + 5.
click Bat.i1
expect box warning "Item" "Used Herb"
expect inv.i1 = "1"
expect Bat.ot disabled
ok
expect Bat.HP = "6"
expect Bat.ot enabled
tick 2
expect box warning "Opponent attacks" "The enemy used strike"
ok
expect Bat.HP = "5"

# Fruit over the cap: 5 + 10 stops at 7.
click Bat.i2
expect box warning "Item" "Used Fruit"
ok
expect Bat.HP = "7"
expect inv.i2 = "0"
tick
expect Bat.i2 hidden
tick
expect box warning "Opponent attacks" "The enemy used strike"
ok
expect Bat.HP = "6"

click Bat.W1
ok
tick 2
expect box warning "Opponent attacks" "The enemy used strike"
ok
expect Bat.HP = "5"
expect Bat.MP = "4"

# Holy Water fills HP and MP from the maximums.
click Bat.i3
expect box warning "Item" "Used Holy Water"
ok
expect Bat.HP = "7"
expect Bat.MP = "5"
expect inv.i3 = "0"
tick 2
expect box warning "Opponent attacks" "The enemy used strike"
ok

# Herb at 6 of 7 stops at 7, and the last herb is gone.
click Bat.i1
ok
expect Bat.HP = "7"
expect inv.i1 = "0"
tick 2
expect box warning "Opponent attacks" "The enemy used strike"
ok
expect Bat.i1 hidden
expect Bat.OH = "2"

# Blast deals 3 whatever the flags: the Mad Beast falls without striking back.
click Bat.i4
expect box warning "Item" "Used Blast"
ok
expect Bat.OH = "-1"
expect inv.i4 = "0"
tick 2
expect box warning "Tower" "Defeated the enemy"
ok
expect shown sel
expect Bat.HP = "6"
tick
expect Bat.i4 hidden
