# Entering Level1: the Holy Sage taunts the player while the set-up and the portrait run
# behind the box, and the sanctuary fills the player's HP and MP.
ok
click Start.ok
tick 3
click sel.cam
expect shown camp
expect camp.Option1 enabled
expect camp.Option2 disabled
expect camp.Option5 disabled
expect camp.Option6 hidden
expect camp.Label7 hidden
expect background camp default
expect focus camp.Option1

# A single click only selects the level.
click camp.Option1
expect shown camp
expect Bat.st disabled

dblclick camp.Option1
expect box none "Holy Sage " "I am the holy sage,You will be blessed if you defeat me"
expect shown Bat
expect Bat.OPP = "1"
expect Bat.st enabled
tick
expect Bat.ONA = "Holy Sage"
expect Bat.OH = "8"
expect Bat.of = "1"
expect Bat.ow = "1"
expect Bat.oa = "1"
expect Bat.oe = "1"
expect Bat.hs visible
expect Bat.ww hidden
expect Bat.st disabled
# The set-up runs once: the box still waits for the player.
tick 5
expect boxes 1
ok
expect nobox
expect Bat.W1 visible
expect Bat.F1 hidden
expect Bat.Command2 visible

# Lose a little HP and MP, then flee: Retreat costs nothing and the opponent does not strike.
click Bat.W1
expect box warning "Spell" "Casted Bubble"
ok
tick 2
expect box warning "Opponent attacks" "The enemy used strike"
ok
expect Bat.HP = "4"
expect Bat.MP = "4"
expect Bat.OH = "6"
click Bat.Command1
expect box none "Zarnith(v1.3)" "You retreated the battle!"
ok
expect shown sel
tick 3
expect nobox
expect sel.HP = "4"
expect sel.MP = "4"
expect sel.money = "10"

# Back at the sanctuary the player is whole again and the Holy Sage is back at 8 HP.
click sel.cam
dblclick camp.Option1
expect Bat.HP = "5"
expect Bat.MP = "5"
tick
ok
expect Bat.OH = "8"
