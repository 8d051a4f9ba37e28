# The tower: floors open one by one, a lower floor changes no progress, and floors 1 to 8
# close after ten victories. It opens on the main menu with the White Key.
ok
click Start.ok
tick 3
expect sel.twr disabled
expect towr.l = "1"
expect towr.Option1 enabled
expect towr.Option2 disabled
expect towr.Option10 disabled

# The Holy Sage gives the White Key.
click sel.cam
dblclick camp.Option1
expect box none "Holy Sage " "I am the holy sage,You will be blessed if you defeat me"
tick
expect Bat.ONA = "Holy Sage"
ok
expect Bat.OH = "8"
click Bat.W1
ok
tick 2
expect box warning "Opponent attacks" "The enemy used strike"
ok
click Bat.W1
ok
tick 2
expect box warning "Opponent attacks" "The enemy used strike"
ok
click Bat.W1
ok
tick 2
expect box warning "Opponent attacks" "The enemy used strike"
ok
click Bat.W1
ok
tick 2
expect box warning "Holy Sage" "Good.Now take this key and this bag to continue your journey"
ok
expect shown sel
tick
expect sel.twr enabled

click sel.twr
expect shown towr
expect focus towr.Option1
# A single click only selects a floor.
click towr.Option1
expect shown towr
click towr.back
expect shown sel

# Grow on the status screen.
click sel.sta
click Stats.WE
tick
click Stats.WE
tick
expect Stats.exp = "0"
click Stats.back
tick

click sel.Command1
expect box none "Rest" "HP and MP fully recovered"
ok
tick 2
# Victory 1 on floor 1.
click sel.twr
dblclick towr.Option1
tick
expect Bat.ONA = "Mad Beast"
expect Bat.OH = "3"
click Bat.W1
ok
tick 2
expect box warning "Opponent attacks" "The enemy used strike"
ok
click Bat.W1
ok
tick 2
expect box warning "Opponent attacks" "The enemy used strike"
ok
click Bat.W1
ok
tick 2
expect box warning "Tower" "Defeated the enemy"
ok
expect shown sel
tick
expect towr.to1 = "1"
expect towr.l = "2"
expect Stats.exp = "5"
expect sel.money = "25"
tick
expect towr.Option2 enabled
expect towr.Option1 enabled

# Grow on the status screen.
click sel.sta
click Stats.WE
tick
expect Stats.W2 enabled
expect Stats.exp = "0"
click Stats.back
tick

click sel.Command1
expect box none "Rest" "HP and MP fully recovered"
ok
tick 2
# Victory 2 on floor 1.
click sel.twr
dblclick towr.Option1
tick
expect Bat.ONA = "Mad Beast"
expect Bat.OH = "3"
click Bat.W2
ok
tick 2
expect box warning "Tower" "Defeated the enemy"
ok
expect shown sel
tick
expect towr.to1 = "2"
expect towr.l = "2"
expect Stats.exp = "5"
expect sel.money = "30"
tick
expect towr.Option1 enabled

# Grow on the status screen.
click sel.sta
click Stats.HE
tick
expect Stats.exp = "0"
click Stats.back
tick

click sel.sh
tick
click Shop.Command3
click Shop.Command5
tick
click sel.Command1
expect box none "Rest" "HP and MP fully recovered"
ok
tick 2
# Victory 3 on floor 1.
click sel.twr
dblclick towr.Option1
tick
expect Bat.ONA = "Mad Beast"
expect Bat.OH = "3"
click Bat.W2
ok
tick 2
expect box warning "Tower" "Defeated the enemy"
ok
expect shown sel
tick
expect towr.to1 = "3"
expect towr.l = "2"
expect Stats.exp = "5"
expect sel.money = "30"
tick
expect towr.Option1 enabled

# Grow on the status screen.
click sel.sta
click Stats.HE
tick
expect Stats.exp = "0"
click Stats.back
tick

click sel.sh
tick
click Shop.Command3
click Shop.Command5
tick
click sel.Command1
expect box none "Rest" "HP and MP fully recovered"
ok
tick 2
# Victory 4 on floor 1.
click sel.twr
dblclick towr.Option1
tick
expect Bat.ONA = "Mad Beast"
expect Bat.OH = "3"
click Bat.W2
ok
tick 2
expect box warning "Tower" "Defeated the enemy"
ok
expect shown sel
tick
expect towr.to1 = "4"
expect towr.l = "2"
expect Stats.exp = "5"
expect sel.money = "30"
tick
expect towr.Option1 enabled

# Grow on the status screen.
click sel.sta
click Stats.HE
tick
expect Stats.exp = "0"
click Stats.back
tick

click sel.sh
tick
click Shop.Command3
click Shop.Command5
tick
click sel.Command1
expect box none "Rest" "HP and MP fully recovered"
ok
tick 2
# Victory 5 on floor 1.
click sel.twr
dblclick towr.Option1
tick
expect Bat.ONA = "Mad Beast"
expect Bat.OH = "3"
click Bat.W2
ok
tick 2
expect box warning "Tower" "Defeated the enemy"
ok
expect shown sel
tick
expect towr.to1 = "5"
expect towr.l = "2"
expect Stats.exp = "5"
expect sel.money = "30"
tick
expect towr.Option1 enabled

# Grow on the status screen.
click sel.sta
click Stats.HE
tick
expect Stats.exp = "0"
click Stats.back
tick

click sel.sh
tick
click Shop.Command3
click Shop.Command5
tick
click sel.Command1
expect box none "Rest" "HP and MP fully recovered"
ok
tick 2
# Victory 6 on floor 1.
click sel.twr
dblclick towr.Option1
tick
expect Bat.ONA = "Mad Beast"
expect Bat.OH = "3"
click Bat.W2
ok
tick 2
expect box warning "Tower" "Defeated the enemy"
ok
expect shown sel
tick
expect towr.to1 = "6"
expect towr.l = "2"
expect Stats.exp = "5"
expect sel.money = "30"
tick
expect towr.Option1 enabled

# Grow on the status screen.
click sel.sta
click Stats.HE
tick
expect Stats.exp = "0"
click Stats.back
tick

click sel.sh
tick
click Shop.Command3
click Shop.Command5
tick
click sel.Command1
expect box none "Rest" "HP and MP fully recovered"
ok
tick 2
# Victory 7 on floor 1.
click sel.twr
dblclick towr.Option1
tick
expect Bat.ONA = "Mad Beast"
expect Bat.OH = "3"
click Bat.W2
ok
tick 2
expect box warning "Tower" "Defeated the enemy"
ok
expect shown sel
tick
expect towr.to1 = "7"
expect towr.l = "2"
expect Stats.exp = "5"
expect sel.money = "30"
tick
expect towr.Option1 enabled

# Grow on the status screen.
click sel.sta
click Stats.MPE
tick
expect Stats.exp = "0"
click Stats.back
tick

click sel.sh
tick
click Shop.Command3
click Shop.Command5
tick
click sel.Command1
expect box none "Rest" "HP and MP fully recovered"
ok
tick 2
# Victory 8 on floor 1.
click sel.twr
dblclick towr.Option1
tick
expect Bat.ONA = "Mad Beast"
expect Bat.OH = "3"
click Bat.W2
ok
tick 2
expect box warning "Tower" "Defeated the enemy"
ok
expect shown sel
tick
expect towr.to1 = "8"
expect towr.l = "2"
expect Stats.exp = "5"
expect sel.money = "30"
tick
expect towr.Option1 enabled

# Grow on the status screen.
click sel.sta
click Stats.MPE
tick
expect Stats.exp = "0"
click Stats.back
tick

click sel.sh
tick
click Shop.Command3
click Shop.Command5
tick
click sel.Command1
expect box none "Rest" "HP and MP fully recovered"
ok
tick 2
# Victory 9 on floor 1.
click sel.twr
dblclick towr.Option1
tick
expect Bat.ONA = "Mad Beast"
expect Bat.OH = "3"
click Bat.W2
ok
tick 2
expect box warning "Tower" "Defeated the enemy"
ok
expect shown sel
tick
expect towr.to1 = "9"
expect towr.l = "2"
expect Stats.exp = "5"
expect sel.money = "30"
tick
expect towr.Option1 enabled

# Grow on the status screen.
click sel.sta
click Stats.MPE
tick
expect Stats.exp = "0"
click Stats.back
tick

click sel.sh
tick
click Shop.Command3
click Shop.Command5
tick
click sel.Command1
expect box none "Rest" "HP and MP fully recovered"
ok
tick 2
# Victory 10 on floor 1.
click sel.twr
dblclick towr.Option1
tick
expect Bat.ONA = "Mad Beast"
expect Bat.OH = "3"
click Bat.W2
ok
tick 2
expect box warning "Tower" "Defeated the enemy"
ok
expect shown sel
tick
expect towr.to1 = "10"
expect towr.l = "2"
expect Stats.exp = "5"
expect sel.money = "30"
tick

# Ten victories close floor 1 for good; floor 2 stays open.
expect towr.Option1 disabled
expect towr.Option2 enabled
tick 5
expect towr.Option1 disabled
click sel.twr
expect focus towr.Option2
click towr.back

# Grow on the status screen.
click sel.sta
click Stats.MPE
tick
expect Stats.exp = "0"
click Stats.back
tick

click sel.sh
tick
click Shop.Command3
click Shop.Command5
tick
click sel.Command1
expect box none "Rest" "HP and MP fully recovered"
ok
tick 2
# The first victory on floor 2 opens floor 3.
click sel.twr
dblclick towr.Option2
tick
expect Bat.ONA = "Holy Sage"
expect Bat.OH = "8"
click Bat.W2
ok
tick 2
expect box warning "Opponent attacks" "The enemy used strike"
ok
click Bat.W2
ok
tick 2
expect box warning "Tower" "Defeated the enemy"
ok
expect shown sel
tick
expect towr.l = "3"
expect towr.to2 = "1"
expect sel.money = "30"
tick
expect towr.Option3 enabled
expect towr.Option4 disabled
