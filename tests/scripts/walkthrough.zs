# A whole game, from the greeting to Life and Death learned: the six campaign levels in order,
# the ten floors of the tower, and the player grown on the status screen between battles. The
# milestones are checked on the way.
ok
click Start.ok
tick 3
expect shown sel
expect Stats.WX = "5"
expect Bat.HP = "5"
expect exists towr
expect exists inv
expect absent camp

# Fight the Holy Sage.
click sel.cam
dblclick camp.Option1
expect box none "Holy Sage " "I am the holy sage,You will be blessed if you defeat me"
tick
expect Bat.ONA = "Holy Sage"
ok
expect Bat.OH = "8"
click Bat.W1
ok
expect Bat.OH = "6"
tick 2
expect box warning "Opponent attacks" "The enemy used strike"
ok
click Bat.W1
ok
expect Bat.OH = "4"
tick 2
expect box warning "Opponent attacks" "The enemy used strike"
ok
click Bat.W1
ok
expect Bat.OH = "2"
tick 2
expect box warning "Opponent attacks" "The enemy used strike"
ok
click Bat.W1
ok
expect Bat.OH = "0"
tick 2
expect box warning "Holy Sage" "Good.Now take this key and this bag to continue your journey"
ok
expect shown sel
tick
# The Holy Sage is beaten: the next level opens.
expect camp.lv = "2"
expect Stats.wk enabled
tick
expect camp.Option2 enabled
expect camp.Option1 disabled
expect sel.twr enabled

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
# Fight the Mad Beast.
click sel.twr
dblclick towr.Option1
tick
expect Bat.ONA = "Mad Beast"
expect Bat.OH = "3"
click Bat.W1
ok
expect Bat.OH = "2"
tick 2
expect box warning "Opponent attacks" "The enemy used strike"
ok
click Bat.W1
ok
expect Bat.OH = "1"
tick 2
expect box warning "Opponent attacks" "The enemy used strike"
ok
click Bat.W1
ok
expect Bat.OH = "0"
tick 2
expect box warning "Tower" "Defeated the enemy"
ok
expect shown sel
tick
# Floor 1 is won for the first time: floor 2 opens.
expect towr.l = "2"
tick
expect towr.Option2 enabled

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
# Fight the Holy Sage.
click sel.twr
dblclick towr.Option2
tick
expect Bat.ONA = "Holy Sage"
expect Bat.OH = "8"
click Bat.W1
ok
expect Bat.OH = "6"
tick 2
expect box warning "Opponent attacks" "The enemy used strike"
ok
click Bat.W1
ok
expect Bat.OH = "4"
tick 2
expect box warning "Opponent attacks" "The enemy used strike"
ok
click Bat.W2
ok
expect Bat.OH = "-1"
tick 2
expect box warning "Tower" "Defeated the enemy"
ok
expect shown sel
tick
# Floor 2 is won for the first time: floor 3 opens.
expect towr.l = "3"
tick
expect towr.Option3 enabled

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
# Fight the Aquatic Serpent.
click sel.twr
dblclick towr.Option3
tick
expect Bat.ONA = "Aquatic Serpent"
expect Bat.OH = "6"
click Bat.W2
ok
expect Bat.OH = "3"
tick 2
expect box warning "Opponent attacks" "The enemy used Water Strike"
ok
click Bat.Command2
ok
expect Bat.OH = "3"
tick 2
expect box warning "Opponent attacks" "The enemy used Water Strike"
ok
click Bat.W2
ok
expect Bat.OH = "0"
tick 2
expect box warning "Tower" "Defeated the enemy"
ok
expect shown sel
tick
# Floor 3 is won for the first time: floor 4 opens.
expect towr.l = "4"
tick
expect towr.Option4 enabled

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
# Fight the Water Mage.
click sel.cam
dblclick camp.Option2
expect box none "Water Mage" "I control the water,can you stop my waves?"
tick
expect Bat.ONA = "Water Mage"
ok
expect Bat.OH = "9"
click Bat.W1
ok
expect Bat.OH = "8"
tick 2
expect box warning "Opponent attacks" "The enemy used Aqua breath"
ok
click Bat.W1
ok
expect Bat.OH = "7"
tick 2
expect box warning "Opponent attacks" "The enemy used Aqua breath"
ok
click Bat.W1
ok
expect Bat.OH = "6"
tick 2
expect box warning "Opponent attacks" "The enemy used Aqua breath"
ok
click Bat.i2
ok
expect Bat.OH = "6"
tick 2
expect box warning "Opponent attacks" "The enemy used Aqua breath"
ok
click Bat.W1
ok
expect Bat.OH = "5"
tick 2
expect box warning "Opponent attacks" "The enemy used Aqua breath"
ok
click Bat.W1
ok
expect Bat.OH = "4"
tick 2
expect box warning "Opponent attacks" "The enemy used Aqua breath"
ok
click Bat.i3
ok
expect Bat.OH = "4"
tick 2
expect box warning "Opponent attacks" "The enemy used Aqua breath"
ok
click Bat.W1
ok
expect Bat.OH = "3"
tick 2
expect box warning "Opponent attacks" "The enemy used Aqua breath"
ok
click Bat.W1
ok
expect Bat.OH = "2"
tick 2
expect box warning "Opponent attacks" "The enemy used Aqua breath"
ok
click Bat.i1
ok
expect Bat.OH = "2"
tick 2
expect box warning "Opponent attacks" "The enemy used Aqua breath"
ok
click Bat.W1
ok
expect Bat.OH = "1"
tick 2
expect box warning "Opponent attacks" "The enemy used Aqua breath"
ok
click Bat.W1
ok
expect Bat.OH = "0"
tick 2
expect box warning "Water Mage" "Noo.Well the other mages will crush you!"
ok
expect shown sel
tick
# The Water Mage is beaten: the next level opens.
expect camp.lv = "3"
expect Stats.blk enabled
tick
expect camp.Option3 enabled
expect camp.Option2 disabled

# Grow on the status screen.
click sel.sta
click Stats.HE
tick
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
# Fight the Fire Mage.
click sel.cam
dblclick camp.Option3
expect box none "Fire Mage" "I am the Fire Mage, you will be burned to ashes"
tick
expect Bat.ONA = "Fire Mage"
ok
expect Bat.OH = "13"
click Bat.W2
ok
expect Bat.OH = "8"
tick 2
expect box warning "Opponent attacks" "The enemy used Flame breath"
ok
click Bat.Command2
ok
expect Bat.OH = "8"
tick 2
expect box warning "Opponent attacks" "The enemy used Flame breath"
ok
click Bat.i1
ok
expect Bat.OH = "8"
tick 2
expect box warning "Opponent attacks" "The enemy used Flame breath"
ok
click Bat.W2
ok
expect Bat.OH = "3"
tick 2
expect box warning "Opponent attacks" "The enemy used Flame breath"
ok
click Bat.i4
ok
expect Bat.OH = "0"
tick 2
expect box warning "Fire Mage" "Very well, but the other mages will show you no mercy!"
ok
expect shown sel
tick
# The Fire Mage is beaten: the next level opens.
expect camp.lv = "4"
expect Stats.rk enabled
tick
expect camp.Option4 enabled
expect camp.Option3 disabled

# Grow on the status screen.
click sel.sta
click Stats.HE
tick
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
# Fight the Water Mage.
click sel.twr
dblclick towr.Option4
tick
expect Bat.ONA = "Water Mage"
expect Bat.OH = "9"
click Bat.i4
ok
expect Bat.OH = "6"
tick 2
expect box warning "Opponent attacks" "The enemy used Aqua breath"
ok
click Bat.i5
ok
expect Bat.OH = "0"
tick 2
expect box warning "Tower" "Defeated the enemy"
ok
expect shown sel
tick
# Floor 4 is won for the first time: floor 5 opens.
expect towr.l = "5"
tick
expect towr.Option5 enabled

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
# Fight the Electric Buffalo.
click sel.twr
dblclick towr.Option5
tick
expect Bat.ONA = "Electric Buffalo"
expect Bat.OH = "10"
click Bat.W2
ok
expect Bat.OH = "5"
tick 2
expect box warning "Opponent attacks" "The enemy used Power Strike"
ok
click Bat.W2
ok
expect Bat.OH = "0"
tick 2
expect box warning "Tower" "Defeated the enemy"
ok
expect shown sel
tick
# Floor 5 is won for the first time: floor 6 opens.
expect towr.l = "6"
tick
expect towr.Option6 enabled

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
# Fight the Fire Mage.
click sel.twr
dblclick towr.Option6
tick
expect Bat.ONA = "Fire Mage"
expect Bat.OH = "13"
click Bat.W2
ok
expect Bat.OH = "8"
tick 2
expect box warning "Opponent attacks" "The enemy used Flame breath"
ok
click Bat.W2
ok
expect Bat.OH = "3"
tick 2
expect box warning "Opponent attacks" "The enemy used Flame breath"
ok
click Bat.i4
ok
expect Bat.OH = "0"
tick 2
expect box warning "Tower" "Defeated the enemy"
ok
expect shown sel
tick
# Floor 6 is won for the first time: floor 7 opens.
expect towr.l = "7"
tick
expect towr.Option7 enabled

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
# Fight the Mad Beast.
click sel.twr
dblclick towr.Option1
tick
expect Bat.ONA = "Mad Beast"
expect Bat.OH = "3"
click Bat.W2
ok
expect Bat.OH = "0"
tick 2
expect box warning "Tower" "Defeated the enemy"
ok
expect shown sel
tick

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
# Fight the Mad Beast.
click sel.twr
dblclick towr.Option1
tick
expect Bat.ONA = "Mad Beast"
expect Bat.OH = "3"
click Bat.W2
ok
expect Bat.OH = "0"
tick 2
expect box warning "Tower" "Defeated the enemy"
ok
expect shown sel
tick

# Grow on the status screen.
click sel.sta
click Stats.WE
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
# Fight the Mad Beast.
click sel.twr
dblclick towr.Option1
tick
expect Bat.ONA = "Mad Beast"
expect Bat.OH = "3"
click Bat.W2
ok
expect Bat.OH = "0"
tick 2
expect box warning "Tower" "Defeated the enemy"
ok
expect shown sel
tick

# Grow on the status screen.
click sel.sta
click Stats.WE
tick
expect Stats.W3 enabled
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
# Fight the Aquatic Serpent.
click sel.twr
dblclick towr.Option3
tick
expect Bat.ONA = "Aquatic Serpent"
expect Bat.OH = "6"
click Bat.W3
ok
expect Bat.OH = "0"
tick 2
expect box warning "Tower" "Defeated the enemy"
ok
expect shown sel
tick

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
# Fight the Wind Mage.
click sel.cam
dblclick camp.Option4
expect box none "Wind Mage " "I'll cast a twister that will blow you to the hell!"
tick
expect Bat.ONA = "Wind Mage"
ok
expect Bat.OH = "17"
click Bat.F1
ok
expect Bat.OH = "15"
tick 2
expect box warning "Opponent attacks" "The enemy used Air breath"
ok
click Bat.F1
ok
expect Bat.OH = "13"
tick 2
expect box warning "Opponent attacks" "The enemy used Air breath"
ok
click Bat.W3
ok
expect Bat.OH = "7"
tick 2
expect box warning "Opponent attacks" "The enemy used Air breath"
ok
click Bat.i1
ok
expect Bat.OH = "7"
tick 2
expect box warning "Opponent attacks" "The enemy used Air breath"
ok
click Bat.Command2
ok
expect Bat.OH = "7"
tick 2
expect box warning "Opponent attacks" "The enemy used Air breath"
ok
click Bat.i2
ok
expect Bat.OH = "7"
tick 2
expect box warning "Opponent attacks" "The enemy used Air breath"
ok
click Bat.W1
ok
expect Bat.OH = "6"
tick 2
expect box warning "Opponent attacks" "The enemy used Whirlwind"
ok
click Bat.W3
ok
expect Bat.OH = "0"
tick 2
expect box warning "Wind Mage" "...The final mage will beat you for sure!"
ok
expect shown sel
tick
# The Wind Mage is beaten: the next level opens.
expect camp.lv = "5"
expect Stats.gk enabled
tick
expect camp.Option5 enabled
expect camp.Option4 disabled

# Grow on the status screen.
click sel.sta
click Stats.HE
tick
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
# Fight the Tree of Hell.
click sel.twr
dblclick towr.Option7
tick
expect Bat.ONA = "Tree of Hell"
expect Bat.OH = "15"
click Bat.W3
ok
expect Bat.OH = "11"
tick 2
expect box warning "Opponent attacks" "The enemy used Power Strike"
ok
click Bat.i5
ok
expect Bat.OH = "5"
tick 2
expect box warning "Opponent attacks" "The enemy used Power Strike"
ok
click Bat.i5
ok
expect Bat.OH = "-1"
tick 2
expect box warning "Tower" "Defeated the enemy"
ok
expect shown sel
tick
# Floor 7 is won for the first time: floor 8 opens.
expect towr.l = "8"
tick
expect towr.Option8 enabled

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
# Fight the Frost Freak.
click sel.twr
dblclick towr.Option8
tick
expect Bat.ONA = "The Frost Freak"
expect Bat.OH = "18"
click Bat.W3
ok
expect Bat.OH = "10"
tick 2
expect box warning "Opponent attacks" "The enemy used frost strike"
ok
click Bat.W3
ok
expect Bat.OH = "2"
tick 2
expect box warning "Opponent attacks" "The enemy used frost strike"
ok
click Bat.i4
ok
expect Bat.OH = "-1"
tick 2
expect box warning "Tower" "Defeated the enemy"
ok
expect shown sel
tick
# Floor 8 is won for the first time: floor 9 opens.
expect towr.l = "9"
tick
expect towr.Option9 enabled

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
# Fight the Aquatic Serpent.
click sel.twr
dblclick towr.Option3
tick
expect Bat.ONA = "Aquatic Serpent"
expect Bat.OH = "6"
click Bat.W3
ok
expect Bat.OH = "0"
tick 2
expect box warning "Tower" "Defeated the enemy"
ok
expect shown sel
tick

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
# Fight the Aquatic Serpent.
click sel.twr
dblclick towr.Option3
tick
expect Bat.ONA = "Aquatic Serpent"
expect Bat.OH = "6"
click Bat.W3
ok
expect Bat.OH = "0"
tick 2
expect box warning "Tower" "Defeated the enemy"
ok
expect shown sel
tick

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
# Fight the Aquatic Serpent.
click sel.twr
dblclick towr.Option3
tick
expect Bat.ONA = "Aquatic Serpent"
expect Bat.OH = "6"
click Bat.W3
ok
expect Bat.OH = "0"
tick 2
expect box warning "Tower" "Defeated the enemy"
ok
expect shown sel
tick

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
# Fight the Aquatic Serpent.
click sel.twr
dblclick towr.Option3
tick
expect Bat.ONA = "Aquatic Serpent"
expect Bat.OH = "6"
click Bat.W3
ok
expect Bat.OH = "0"
tick 2
expect box warning "Tower" "Defeated the enemy"
ok
expect shown sel
tick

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
# Fight the Aquatic Serpent.
click sel.twr
dblclick towr.Option3
tick
expect Bat.ONA = "Aquatic Serpent"
expect Bat.OH = "6"
click Bat.W3
ok
expect Bat.OH = "0"
tick 2
expect box warning "Tower" "Defeated the enemy"
ok
expect shown sel
tick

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
# Fight the Aquatic Serpent.
click sel.twr
dblclick towr.Option3
tick
expect Bat.ONA = "Aquatic Serpent"
expect Bat.OH = "6"
click Bat.W3
ok
expect Bat.OH = "0"
tick 2
expect box warning "Tower" "Defeated the enemy"
ok
expect shown sel
tick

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
# Fight the Aquatic Serpent.
click sel.twr
dblclick towr.Option3
tick
expect Bat.ONA = "Aquatic Serpent"
expect Bat.OH = "6"
click Bat.W3
ok
expect Bat.OH = "0"
tick 2
expect box warning "Tower" "Defeated the enemy"
ok
expect shown sel
tick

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
# Fight the Aquatic Serpent.
click sel.twr
dblclick towr.Option3
tick
expect Bat.ONA = "Aquatic Serpent"
expect Bat.OH = "6"
click Bat.W3
ok
expect Bat.OH = "0"
tick 2
expect box warning "Tower" "Defeated the enemy"
ok
expect shown sel
tick
# The tenth victory on floor 3 closes it for good.
expect towr.to3 = "10"
tick
expect towr.Option3 disabled

# Grow on the status screen.
click sel.sta
click Stats.WE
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
# Fight the Holy Sage.
click sel.twr
dblclick towr.Option2
tick
expect Bat.ONA = "Holy Sage"
expect Bat.OH = "8"
click Bat.W3
ok
expect Bat.OH = "0"
tick 2
expect box warning "Tower" "Defeated the enemy"
ok
expect shown sel
tick

# Grow on the status screen.
click sel.sta
click Stats.WE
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
# Fight the Holy Sage.
click sel.twr
dblclick towr.Option2
tick
expect Bat.ONA = "Holy Sage"
expect Bat.OH = "8"
click Bat.W3
ok
expect Bat.OH = "0"
tick 2
expect box warning "Tower" "Defeated the enemy"
ok
expect shown sel
tick

# Grow on the status screen.
click sel.sta
click Stats.WE
tick
expect Stats.WX = "100%"
expect Stats.WE disabled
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
# Fight the Electric Buffalo.
click sel.twr
dblclick towr.Option5
tick
expect Bat.ONA = "Electric Buffalo"
expect Bat.OH = "10"
click Bat.W4
ok
expect Bat.OH = "-2"
tick 2
expect box warning "Tower" "Defeated the enemy"
ok
expect shown sel
tick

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
# Fight the Electric Buffalo.
click sel.twr
dblclick towr.Option5
tick
expect Bat.ONA = "Electric Buffalo"
expect Bat.OH = "10"
click Bat.W4
ok
expect Bat.OH = "-2"
tick 2
expect box warning "Tower" "Defeated the enemy"
ok
expect shown sel
tick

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
# Fight the Electric Buffalo.
click sel.twr
dblclick towr.Option5
tick
expect Bat.ONA = "Electric Buffalo"
expect Bat.OH = "10"
click Bat.W4
ok
expect Bat.OH = "-2"
tick 2
expect box warning "Tower" "Defeated the enemy"
ok
expect shown sel
tick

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
# Fight the Electric Buffalo.
click sel.twr
dblclick towr.Option5
tick
expect Bat.ONA = "Electric Buffalo"
expect Bat.OH = "10"
click Bat.W4
ok
expect Bat.OH = "-2"
tick 2
expect box warning "Tower" "Defeated the enemy"
ok
expect shown sel
tick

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
# Fight the Electric Buffalo.
click sel.twr
dblclick towr.Option5
tick
expect Bat.ONA = "Electric Buffalo"
expect Bat.OH = "10"
click Bat.W4
ok
expect Bat.OH = "-2"
tick 2
expect box warning "Tower" "Defeated the enemy"
ok
expect shown sel
tick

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
# Fight the Electric Buffalo.
click sel.twr
dblclick towr.Option5
tick
expect Bat.ONA = "Electric Buffalo"
expect Bat.OH = "10"
click Bat.W4
ok
expect Bat.OH = "-2"
tick 2
expect box warning "Tower" "Defeated the enemy"
ok
expect shown sel
tick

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
# Fight the Electric Buffalo.
click sel.twr
dblclick towr.Option5
tick
expect Bat.ONA = "Electric Buffalo"
expect Bat.OH = "10"
click Bat.W4
ok
expect Bat.OH = "-2"
tick 2
expect box warning "Tower" "Defeated the enemy"
ok
expect shown sel
tick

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
# Fight the Electric Buffalo.
click sel.twr
dblclick towr.Option5
tick
expect Bat.ONA = "Electric Buffalo"
expect Bat.OH = "10"
click Bat.W4
ok
expect Bat.OH = "-2"
tick 2
expect box warning "Tower" "Defeated the enemy"
ok
expect shown sel
tick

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
# Fight the Electric Buffalo.
click sel.twr
dblclick towr.Option5
tick
expect Bat.ONA = "Electric Buffalo"
expect Bat.OH = "10"
click Bat.W4
ok
expect Bat.OH = "-2"
tick 2
expect box warning "Tower" "Defeated the enemy"
ok
expect shown sel
tick
# The tenth victory on floor 5 closes it for good.
expect towr.to5 = "10"
tick
expect towr.Option5 disabled

# Grow on the status screen.
click sel.sta
click Stats.HE
tick
expect Stats.HX = "100%"
expect Stats.HE disabled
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
# Fight the Earth Mage.
click sel.cam
dblclick camp.Option5
expect box none "Earth Mage " "Can you stand my earthquakes?"
tick
expect Bat.ONA = "Earth Mage"
ok
expect Bat.OH = "20"
click Bat.F1
ok
expect Bat.OH = "19"
tick 2
expect box warning "Opponent attacks" "The enemy used Sandstorm"
ok
click Bat.W4
ok
expect Bat.OH = "9"
tick 2
expect box warning "Opponent attacks" "The enemy used Sandstorm"
ok
click Bat.Command2
ok
expect Bat.OH = "9"
tick 2
expect box warning "Opponent attacks" "The enemy used Sandstorm"
ok
click Bat.i2
ok
expect Bat.OH = "9"
tick 2
expect box warning "Opponent attacks" "The enemy used Sandstorm"
ok
click Bat.F1
ok
expect Bat.OH = "8"
tick 2
expect box warning "Opponent attacks" "The enemy used Gaia"
ok
click Bat.W4
ok
expect Bat.OH = "-2"
tick 2
expect box warning "Earth Mage" "You are really a good wizard,but now starts the real thing..."
ok
expect shown sel
tick
# The Earth Mage is beaten: the next level opens.
expect camp.lv = "6"
expect Stats.yk enabled
tick
expect camp.Option6 enabled
expect camp.Option5 disabled
expect background camp black
expect camp.Option6 visible
expect camp.Label7 visible

# Grow on the status screen.
click sel.sta
click Stats.MPE
tick
click Stats.MPE
tick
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
# Fight Hades.
click sel.cam
dblclick camp.Option6
expect box none "Hades" "Welcome to Hell.I'm your worst nightmare.Are you ready to Rest In Peace?"
tick
expect Bat.ONA = "Hades"
ok
expect Bat.OH = "25"
click Bat.i6
ok
expect Bat.OH = "25"
expect Bat.of = ""
expect Bat.oe = ""
tick 2
expect box warning "Opponent attacks" "The enemy used Death strike"
ok
click Bat.F1
ok
expect Bat.OH = "24"
tick 2
expect box warning "Opponent attacks" "The enemy used Death strike"
ok
click Bat.W3
ok
expect Bat.OH = "18"
tick 2
expect box warning "Opponent attacks" "The enemy used Death strike"
ok
click Bat.i3
ok
expect Bat.OH = "18"
tick 2
expect box warning "Opponent attacks" "The enemy used Death strike"
ok
click Bat.W4
ok
expect Bat.OH = "8"
tick 2
expect box warning "Opponent attacks" "The enemy used Death strike"
ok
click Bat.W4
ok
expect Bat.OH = "-2"
tick 2
expect box warning "Hades" "Be damned wizard,you stopped me now,but I will return someday!!!"
ok
expect box warning "Zarnith(v1.3)" "Congratulations,you cleared,the final level!"
ok
expect shown sel
tick
# Hades is beaten: the Black Key teaches Death, the main menu has a message.
expect Stats.bk enabled
expect sel.me visible
expect camp.lv = "6"
tick 2
expect Stats.death visible
expect Bat.S2 visible
expect camp.Option6 enabled

# Grow on the status screen.
click sel.sta
click Stats.MPE
tick
click Stats.MPE
tick
click Stats.MPE
tick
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
# Fight the Wizard of the Lightness.
click sel.twr
dblclick towr.Option9
tick
expect Bat.ONA = "Wizard of the Lightness"
expect Bat.OH = "20"
click Bat.S2
ok
expect Bat.OH = "0"
tick 3
expect nobox
click Bat.F1
ok
expect Bat.OH = "-1"
tick 2
expect box warning "Tower" "Defeated the enemy"
ok
expect shown sel
tick
# Floor 9 is won for the first time: floor 10 opens.
expect towr.l = "10"
tick
expect towr.Option10 enabled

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
# Fight the Wizard of the Darkness.
click sel.twr
click towr.Option10
tick
expect Bat.ONA = "Wizard of the Darkness"
expect Bat.OH = "25"
click Bat.W4
ok
expect Bat.OH = "17"
tick 2
expect box warning "Opponent attacks" "The enemy used Death strike"
ok
click Bat.i4
ok
expect Bat.OH = "14"
tick 2
expect box warning "Opponent attacks" "The enemy used Death strike"
ok
click Bat.i5
ok
expect Bat.OH = "8"
tick 2
expect box warning "Opponent attacks" "The enemy used Death strike"
ok
click Bat.W4
ok
expect Bat.OH = "0"
tick 2
expect box warning "Tower" "Congratulations,you cleared the 10th level of the Tower"
ok
expect shown sel
tick
# The tenth floor is cleared: the tower is done and Life is learned.
expect towr.l = "100"
tick 2
expect Stats.LIFE visible
expect Bat.S1 visible
expect towr.Option10 enabled

# Grow on the status screen.
click sel.sta
click Stats.MPE
tick
click Stats.FE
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
# The campaign and the tower are done. Train on the tower until Death can be cast.
# Life at full HP still costs 5 MP, and the Wizard of the Lightness drains 6 HP for 3 of his own.
click sel.twr
dblclick towr.Option9
tick
expect Bat.OH = "20"
expect Bat.HP = "25"
click Bat.S1
expect box warning "Super Spell" "Casted Life"
ok
expect Bat.HP = "25"
expect Bat.MP = "20"
tick 2
expect box warning "Opponent attacks" "The enemy used Drain"
ok
expect Bat.HP = "19"
expect Bat.OH = "23"
click Bat.S2
ok
expect Bat.OH = "0"
tick 3
expect nobox
click Bat.i1
ok
tick 2
expect box warning "Tower" "Defeated the enemy"
ok
expect shown sel
expect Stats.exp = "5"
expect sel.money = "80"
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
# Death fells Hades at once but keeps the turn with the player; the next action wins.
click sel.cam
dblclick camp.Option6
expect box none "Hades" "Welcome to Hell.I'm your worst nightmare.Are you ready to Rest In Peace?"
tick
ok
expect Bat.OH = "25"
expect Bat.hads visible
click Bat.S2
expect box warning "Super Spell" "Casted Death"
ok
expect Bat.OH = "0"
expect Bat.MP = "5"
tick 5
expect nobox
expect shown Bat
click Bat.Command2
expect box warning "Focus" "MP increased"
ok
expect Bat.MP = "9"
tick 2
expect box warning "Hades" "Be damned wizard,you stopped me now,but I will return someday!!!"
ok
expect box warning "Zarnith(v1.3)" "Congratulations,you cleared,the final level!"
ok
expect shown sel
expect Stats.exp = "25"
expect sel.money = "95"
tick 2

# The end: every level and floor won, Life and Death learned.
expect camp.lv = "6"
expect towr.l = "100"
expect Stats.LIFE visible
expect Stats.death visible
expect Bat.S1 visible
expect Bat.S2 visible
expect sel.me visible
expect Stats.wk enabled
expect Stats.blk enabled
expect Stats.rk enabled
expect Stats.gk enabled
expect Stats.yk enabled
expect Stats.bk enabled
expect Stats.W4 enabled
expect Stats.WX = "100%"

# Earn the Death Powder in the tower and buy it: it fells Hades for the full reward.
# Grow on the status screen.
click sel.sta
click Stats.FE
tick
click Stats.FE
tick
click Stats.FE
tick
click Stats.FE
tick
click Stats.FE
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
# Fight the Holy Sage.
click sel.twr
dblclick towr.Option2
tick
expect Bat.ONA = "Holy Sage"
expect Bat.OH = "8"
click Bat.F3
ok
expect Bat.OH = "0"
tick 2
expect box warning "Tower" "Defeated the enemy"
ok
expect shown sel
tick

# Grow on the status screen.
click sel.sta
click Stats.FE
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
# Fight the Holy Sage.
click sel.twr
dblclick towr.Option2
tick
expect Bat.ONA = "Holy Sage"
expect Bat.OH = "8"
click Bat.F3
ok
expect Bat.OH = "0"
tick 2
expect box warning "Tower" "Defeated the enemy"
ok
expect shown sel
tick

# Grow on the status screen.
click sel.sta
click Stats.FE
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
# Fight the Holy Sage.
click sel.twr
dblclick towr.Option2
tick
expect Bat.ONA = "Holy Sage"
expect Bat.OH = "8"
click Bat.F3
ok
expect Bat.OH = "0"
tick 2
expect box warning "Tower" "Defeated the enemy"
ok
expect shown sel
tick

# Grow on the status screen.
click sel.sta
click Stats.FE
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
# Fight the Holy Sage.
click sel.twr
dblclick towr.Option2
tick
expect Bat.ONA = "Holy Sage"
expect Bat.OH = "8"
click Bat.F3
ok
expect Bat.OH = "0"
tick 2
expect box warning "Tower" "Defeated the enemy"
ok
expect shown sel
tick

# Grow on the status screen.
click sel.sta
click Stats.AE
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
# Fight the Holy Sage.
click sel.twr
dblclick towr.Option2
tick
expect Bat.ONA = "Holy Sage"
expect Bat.OH = "8"
click Bat.F3
ok
expect Bat.OH = "0"
tick 2
expect box warning "Tower" "Defeated the enemy"
ok
expect shown sel
tick

# Grow on the status screen.
click sel.sta
click Stats.AE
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
# Fight the Holy Sage.
click sel.twr
dblclick towr.Option2
tick
expect Bat.ONA = "Holy Sage"
expect Bat.OH = "8"
click Bat.F3
ok
expect Bat.OH = "0"
tick 2
expect box warning "Tower" "Defeated the enemy"
ok
expect shown sel
tick

# Grow on the status screen.
click sel.sta
click Stats.AE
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
# Fight the Holy Sage.
click sel.twr
dblclick towr.Option2
tick
expect Bat.ONA = "Holy Sage"
expect Bat.OH = "8"
click Bat.F3
ok
expect Bat.OH = "0"
tick 2
expect box warning "Tower" "Defeated the enemy"
ok
expect shown sel
tick
# The tenth victory on floor 2 closes it for good.
expect towr.to2 = "10"
tick
expect towr.Option2 disabled

# Grow on the status screen.
click sel.sta
click Stats.AE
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
# Fight the Mad Beast.
click sel.twr
dblclick towr.Option1
tick
expect Bat.ONA = "Mad Beast"
expect Bat.OH = "3"
click Bat.F2
ok
expect Bat.OH = "0"
tick 2
expect box warning "Tower" "Defeated the enemy"
ok
expect shown sel
tick

# Grow on the status screen.
click sel.sta
click Stats.AE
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
# Fight the Mad Beast.
click sel.twr
dblclick towr.Option1
tick
expect Bat.ONA = "Mad Beast"
expect Bat.OH = "3"
click Bat.F2
ok
expect Bat.OH = "0"
tick 2
expect box warning "Tower" "Defeated the enemy"
ok
expect shown sel
tick

# Grow on the status screen.
click sel.sta
click Stats.AE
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
# Fight the Mad Beast.
click sel.twr
dblclick towr.Option1
tick
expect Bat.ONA = "Mad Beast"
expect Bat.OH = "3"
click Bat.F2
ok
expect Bat.OH = "0"
tick 2
expect box warning "Tower" "Defeated the enemy"
ok
expect shown sel
tick

# Grow on the status screen.
click sel.sta
click Stats.AE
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
# Fight the Mad Beast.
click sel.twr
dblclick towr.Option1
tick
expect Bat.ONA = "Mad Beast"
expect Bat.OH = "3"
click Bat.F2
ok
expect Bat.OH = "0"
tick 2
expect box warning "Tower" "Defeated the enemy"
ok
expect shown sel
tick

# Grow on the status screen.
click sel.sta
click Stats.AE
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
# Fight the Mad Beast.
click sel.twr
dblclick towr.Option1
tick
expect Bat.ONA = "Mad Beast"
expect Bat.OH = "3"
click Bat.F2
ok
expect Bat.OH = "0"
tick 2
expect box warning "Tower" "Defeated the enemy"
ok
expect shown sel
tick

# Grow on the status screen.
click sel.sta
click Stats.AE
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
# Fight the Water Mage.
click sel.twr
dblclick towr.Option4
tick
expect Bat.ONA = "Water Mage"
expect Bat.OH = "9"
click Bat.A4
ok
expect Bat.OH = "-3"
tick 2
expect box warning "Tower" "Defeated the enemy"
ok
expect shown sel
tick

# Grow on the status screen.
click sel.sta
click Stats.EE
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
# Fight the Water Mage.
click sel.twr
dblclick towr.Option4
tick
expect Bat.ONA = "Water Mage"
expect Bat.OH = "9"
click Bat.A4
ok
expect Bat.OH = "-3"
tick 2
expect box warning "Tower" "Defeated the enemy"
ok
expect shown sel
tick

# Grow on the status screen.
click sel.sta
click Stats.EE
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
# Fight the Water Mage.
click sel.twr
dblclick towr.Option4
tick
expect Bat.ONA = "Water Mage"
expect Bat.OH = "9"
click Bat.A4
ok
expect Bat.OH = "-3"
tick 2
expect box warning "Tower" "Defeated the enemy"
ok
expect shown sel
tick

# Grow on the status screen.
click sel.sta
click Stats.EE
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
# Fight the Water Mage.
click sel.twr
dblclick towr.Option4
tick
expect Bat.ONA = "Water Mage"
expect Bat.OH = "9"
click Bat.A4
ok
expect Bat.OH = "-3"
tick 2
expect box warning "Tower" "Defeated the enemy"
ok
expect shown sel
tick

# Grow on the status screen.
click sel.sta
click Stats.EE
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
# Fight the Water Mage.
click sel.twr
dblclick towr.Option4
tick
expect Bat.ONA = "Water Mage"
expect Bat.OH = "9"
click Bat.A4
ok
expect Bat.OH = "-3"
tick 2
expect box warning "Tower" "Defeated the enemy"
ok
expect shown sel
tick

# Grow on the status screen.
click sel.sta
click Stats.EE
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
# Fight the Water Mage.
click sel.twr
dblclick towr.Option4
tick
expect Bat.ONA = "Water Mage"
expect Bat.OH = "9"
click Bat.A4
ok
expect Bat.OH = "-3"
tick 2
expect box warning "Tower" "Defeated the enemy"
ok
expect shown sel
tick

# Grow on the status screen.
click sel.sta
click Stats.EE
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
# Fight the Water Mage.
click sel.twr
dblclick towr.Option4
tick
expect Bat.ONA = "Water Mage"
expect Bat.OH = "9"
click Bat.A4
ok
expect Bat.OH = "-3"
tick 2
expect box warning "Tower" "Defeated the enemy"
ok
expect shown sel
tick

# Grow on the status screen.
click sel.sta
click Stats.EE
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
# Fight the Water Mage.
click sel.twr
dblclick towr.Option4
tick
expect Bat.ONA = "Water Mage"
expect Bat.OH = "9"
click Bat.A4
ok
expect Bat.OH = "-3"
tick 2
expect box warning "Tower" "Defeated the enemy"
ok
expect shown sel
tick

# Grow on the status screen.
click sel.sta
click Stats.EE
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
# Fight the Water Mage.
click sel.twr
dblclick towr.Option4
tick
expect Bat.ONA = "Water Mage"
expect Bat.OH = "9"
click Bat.A4
ok
expect Bat.OH = "-3"
tick 2
expect box warning "Tower" "Defeated the enemy"
ok
expect shown sel
tick
# The tenth victory on floor 4 closes it for good.
expect towr.to4 = "10"
tick
expect towr.Option4 disabled

# Grow on the status screen.
click sel.sta
click Stats.EE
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
# Fight the Mad Beast.
click sel.twr
dblclick towr.Option1
tick
expect Bat.ONA = "Mad Beast"
expect Bat.OH = "3"
click Bat.F2
ok
expect Bat.OH = "0"
tick 2
expect box warning "Tower" "Defeated the enemy"
ok
expect shown sel
tick
# The tenth victory on floor 1 closes it for good.
expect towr.to1 = "10"
tick
expect towr.Option1 disabled

# Grow on the status screen.
click sel.sta
expect Stats.exp = "5"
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
# Fight the Wizard of the Darkness.
click sel.twr
click towr.Option10
tick
expect Bat.ONA = "Wizard of the Darkness"
expect Bat.OH = "25"
click Bat.S2
ok
expect Bat.OH = "0"
tick 3
expect nobox
click Bat.F1
ok
expect Bat.OH = "-1"
tick 2
expect box warning "Tower" "Congratulations,you cleared the 10th level of the Tower"
ok
expect shown sel
tick

# Grow on the status screen.
click sel.sta
expect Stats.exp = "15"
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
# Fight the Wizard of the Darkness.
click sel.twr
click towr.Option10
tick
expect Bat.ONA = "Wizard of the Darkness"
expect Bat.OH = "25"
click Bat.S2
ok
expect Bat.OH = "0"
tick 3
expect nobox
click Bat.F1
ok
expect Bat.OH = "-1"
tick 2
expect box warning "Tower" "Congratulations,you cleared the 10th level of the Tower"
ok
expect shown sel
tick

# Grow on the status screen.
click sel.sta
expect Stats.exp = "25"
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
# Fight the Wizard of the Darkness.
click sel.twr
click towr.Option10
tick
expect Bat.ONA = "Wizard of the Darkness"
expect Bat.OH = "25"
click Bat.S2
ok
expect Bat.OH = "0"
tick 3
expect nobox
click Bat.F1
ok
expect Bat.OH = "-1"
tick 2
expect box warning "Tower" "Congratulations,you cleared the 10th level of the Tower"
ok
expect shown sel
tick

# Grow on the status screen.
click sel.sta
expect Stats.exp = "35"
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
# Fight the Wizard of the Darkness.
click sel.twr
click towr.Option10
tick
expect Bat.ONA = "Wizard of the Darkness"
expect Bat.OH = "25"
click Bat.S2
ok
expect Bat.OH = "0"
tick 3
expect nobox
click Bat.F1
ok
expect Bat.OH = "-1"
tick 2
expect box warning "Tower" "Congratulations,you cleared the 10th level of the Tower"
ok
expect shown sel
tick

# Grow on the status screen.
click sel.sta
expect Stats.exp = "45"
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
# Fight the Wizard of the Darkness.
click sel.twr
click towr.Option10
tick
expect Bat.ONA = "Wizard of the Darkness"
expect Bat.OH = "25"
click Bat.S2
ok
expect Bat.OH = "0"
tick 3
expect nobox
click Bat.F1
ok
expect Bat.OH = "-1"
tick 2
expect box warning "Tower" "Congratulations,you cleared the 10th level of the Tower"
ok
expect shown sel
tick

# Grow on the status screen.
click sel.sta
expect Stats.exp = "55"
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
# Fight the Wizard of the Darkness.
click sel.twr
click towr.Option10
tick
expect Bat.ONA = "Wizard of the Darkness"
expect Bat.OH = "25"
click Bat.S2
ok
expect Bat.OH = "0"
tick 3
expect nobox
click Bat.F1
ok
expect Bat.OH = "-1"
tick 2
expect box warning "Tower" "Congratulations,you cleared the 10th level of the Tower"
ok
expect shown sel
tick

# Grow on the status screen.
click sel.sta
expect Stats.exp = "65"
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
# Fight the Wizard of the Darkness.
click sel.twr
click towr.Option10
tick
expect Bat.ONA = "Wizard of the Darkness"
expect Bat.OH = "25"
click Bat.S2
ok
expect Bat.OH = "0"
tick 3
expect nobox
click Bat.F1
ok
expect Bat.OH = "-1"
tick 2
expect box warning "Tower" "Congratulations,you cleared the 10th level of the Tower"
ok
expect shown sel
tick

# Grow on the status screen.
click sel.sta
expect Stats.exp = "75"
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
# Fight the Wizard of the Darkness.
click sel.twr
click towr.Option10
tick
expect Bat.ONA = "Wizard of the Darkness"
expect Bat.OH = "25"
click Bat.S2
ok
expect Bat.OH = "0"
tick 3
expect nobox
click Bat.F1
ok
expect Bat.OH = "-1"
tick 2
expect box warning "Tower" "Congratulations,you cleared the 10th level of the Tower"
ok
expect shown sel
tick

# Grow on the status screen.
click sel.sta
expect Stats.exp = "85"
click Stats.back
tick

click sel.sh
tick
expect Shop.Command6 visible
click Shop.Command6
tick
expect inv.id = "1"
expect Shop.Command6 hidden
expect Shop.Label6 hidden
click Shop.Command5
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
click sel.cam
dblclick camp.Option6
tick
ok
expect Bat.dp visible
click Bat.dp
expect box warning "Item" "Used Death Powder"
ok
expect Bat.OH = "0"
expect inv.id = "0"
tick 2
expect box warning "Hades" "Be damned wizard,you stopped me now,but I will return someday!!!"
ok
expect box warning "Zarnith(v1.3)" "Congratulations,you cleared,the final level!"
ok
expect shown sel
expect Stats.exp = "105"
expect sel.money = "30"
tick
expect Bat.dp hidden
expect camp.lv = "6"
