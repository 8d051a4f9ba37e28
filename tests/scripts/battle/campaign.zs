# The campaign: the Holy Sage's reward opens Level2 and the tower; the next levels keep the
# player's HP and MP as they are, and a defeat leaves the level open.
ok
click Start.ok
tick 3
click sel.cam
dblclick camp.Option1
tick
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
# While the victory message is open nothing has been paid yet.
click Bat.W1
ok
tick 2
expect box warning "Holy Sage" "Good.Now take this key and this bag to continue your journey"
tick 3
expect Stats.exp = "0"
expect camp.lv = "1"
expect Stats.wk disabled
ok
expect Stats.wk enabled
expect Stats.exp = "10"
expect camp.lv = "2"
expect inv.i1 = "2"
expect inv.i2 = "1"
expect inv.i3 = "1"
expect inv.i4 = "0"
expect sel.money = "20"
expect Bat.HP = "2"
expect Bat.MP = "1"
expect shown sel
tick
expect camp.Option2 enabled
expect camp.Option1 disabled
expect camp.Option3 disabled
expect camp.Option6 hidden
expect sel.twr enabled
tick 5
expect camp.Option2 enabled
expect camp.Option1 disabled

# Level2 keeps the player's 2 HP and 1 MP: the Water Mage wins at once.
click sel.cam
expect focus camp.Option2
dblclick camp.Option2
expect box none "Water Mage" "I control the water,can you stop my waves?"
tick
expect Bat.ONA = "Water Mage"
expect Bat.OH = "9"
expect Bat.ww visible
expect Bat.hs hidden
ok
expect Bat.HP = "2"
expect Bat.MP = "1"
click Bat.Command2
ok
tick 2
expect box warning "Opponent attacks" "The enemy used Aqua breath"
ok
tick
expect box error "R.I.P." "You were defeated"
ok
tick
expect sel.money = "15"
expect camp.lv = "2"
expect Stats.blk disabled
expect camp.Option2 enabled
expect camp.Option1 disabled
