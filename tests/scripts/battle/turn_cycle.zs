# The turn cycle: every carried-out action passes the turn once, the actions wait while the
# turn is in motion (robust/ shows the refused clicks), and a refused spell keeps the turn.
ok
click Start.ok
tick 3
click sel.cam
dblclick camp.Option1
tick
ok

click Bat.W1
expect box warning "Spell" "Casted Bubble"
ok
expect Bat.ot enabled
expect Bat.OH = "6"
expect Bat.MP = "4"
tick
expect Bat.ot disabled
expect Bat.ta enabled
tick
expect box warning "Opponent attacks" "The enemy used strike"
ok
expect Bat.ta disabled
tick 5
expect nobox
expect Bat.HP = "4"

click Bat.W1
ok
tick 2
ok
expect Bat.OH = "4"
expect Bat.HP = "3"
click Bat.W1
ok
tick 2
ok
expect Bat.OH = "2"
expect Bat.HP = "2"
# The killing spell: no attack follows, the victory does.
click Bat.W1
ok
expect Bat.OH = "0"
tick 2
expect box warning "Holy Sage" "Good.Now take this key and this bag to continue your journey"
ok
expect shown sel
expect Bat.tk disabled
expect Bat.MP = "1"
expect Bat.HP = "2"

# The tower's Mad Beast has no portrait: the Holy Sage's goes.
tick
click sel.twr
dblclick towr.Option1
expect shown Bat
expect nobox
tick
expect Bat.ONA = "Mad Beast"
expect Bat.OH = "3"
expect Bat.of = ""
expect Bat.ow = ""
expect Bat.oa = ""
expect Bat.oe = ""
expect Bat.hs hidden
click Bat.W1
ok
tick 2
expect box warning "Opponent attacks" "The enemy used strike"
ok
expect Bat.MP = "0"
expect Bat.OH = "2"

# Without MP the spell is refused under its own name and the Mad Beast does not strike.
click Bat.W1
expect box error "Bubble" "Not enough MP for this spell"
ok
expect Bat.ot disabled
tick 5
expect nobox
expect Bat.OH = "2"
expect Bat.MP = "0"
expect Bat.HP = "1"

# An item passes the turn too.
click Bat.i1
expect box warning "Item" "Used Herb"
ok
tick 2
expect box warning "Opponent attacks" "The enemy used strike"
ok
expect Bat.HP = "4"

# Focus always passes the turn.
click Bat.Command2
expect box warning "Focus" "MP increased"
ok
expect Bat.MP = "4"
tick 2
expect box warning "Opponent attacks" "The enemy used strike"
ok
expect Bat.HP = "3"
click Bat.W1
ok
tick 2
ok
click Bat.W1
ok
tick 2
expect box warning "Tower" "Defeated the enemy"
ok
expect shown sel
expect Bat.HP = "2"
expect Bat.MP = "2"
