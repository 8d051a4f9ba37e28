# A few ticks after OK the battle screen, the tower and the inventory exist, hidden, and their
# watchers run; the campaign, the shop and the instructions wait until they are first opened.
ok
click Start.ok
expect exists Stats
expect exists sel
expect absent Bat
tick
# The main menu's watcher reads the battle screen's HP; the status watcher reads the tower.
expect exists Bat
expect exists towr
expect absent inv
tick
# The battle screen's item watcher reads the inventory's counts.
expect exists inv
expect absent camp
expect absent Shop
expect absent Inst
expect shown sel
tick 3
expect shown sel
# The watchers have run: the water spell is learned and shown in battle.
expect Stats.W1 enabled
expect Bat.W1 visible
expect Bat.F1 hidden
expect towr.Option1 enabled
expect Bat.st disabled
expect Bat.th enabled
