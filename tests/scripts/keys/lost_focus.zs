# A focused control that becomes hidden or disabled hands the focus on as Tab would, so that
# Space and Enter press what the player sees framed. In Level2 with one Fruit: Tab, Tab (Fruit),
# Space uses it, and its button goes; the focus is on Holy Water, which Space uses next.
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
click Bat.W1
ok
tick 2
ok
tick
expect inv.i2 = "1"
click sel.cam
expect focus camp.Option2
key camp Enter
ok
tick
expect focus Bat.W1
key Bat Tab
key Bat Tab
expect focus Bat.i2
key Bat Space
expect box warning "Item" "Used Fruit"
ok
tick 2
expect Bat.i2 hidden
expect focus Bat.i3
ok
key Bat Space
expect box warning "Item" "Used Holy Water"
ok
tick 2
# No item after it: the focus goes on to Focus.
expect Bat.i3 hidden
expect focus Bat.Command2
ok
key Bat Backtab
expect focus Bat.i1
key Bat Enter
expect box warning "Item" "Used Herb"
ok
tick 2
ok
key Bat Space
expect box warning "Item" "Used Herb"
ok
tick 2
expect Bat.i1 hidden
expect focus Bat.Command2
