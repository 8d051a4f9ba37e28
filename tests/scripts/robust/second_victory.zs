# A player who acts one round after the killing blow, before the victory timer has ticked, is
# paid twice. The after-turn step has already handed over to the victory; the click's own box
# is open when the victory timer ticks, so the victory's box opens inside it (two boxes at
# once), the victory returns to the main menu, and the click, carried out, passes the turn
# once more: the after-turn step sees the opponent still at 0 HP and the victory runs again.
# The game's rules make it so (the action buttons are never disabled during the turn cycle),
# so the game does the same; the monkey's brisk player waits while a turn is in motion.
ok
tick
click Start.ok
tick 3
click sel.cam
tick
dblclick camp.Option1
tick
ok
tick
# Three Bubbles bring the Holy Sage from 8 HP to 2; each turn it strikes once.
click Bat.W1
tick
ok
tick 2
ok
tick
click Bat.W1
tick
ok
tick 2
ok
tick
click Bat.W1
tick
ok
tick 2
ok
tick
expect Bat.OH = "2"
expect Bat.HP = "2"
# The killing Bubble; one round later the after-turn step has enabled the victory.
click Bat.W1
tick
ok
tick
expect Bat.OH = "0"
expect Bat.tk enabled
expect shown Bat
# Focus, one round after the last action.
click Bat.Command2
expect box warning "Focus" "MP increased"
tick
expect boxes 2
expect box warning "Holy Sage" "Good.Now take this key and this bag to continue your journey"
ok
expect boxes 1
expect shown sel
expect Stats.exp = "10"
expect sel.money = "20"
ok
expect nobox
expect Bat.ot enabled
tick 2
expect box warning "Holy Sage" "Good.Now take this key and this bag to continue your journey"
ok
expect shown sel
expect Stats.exp = "20"
expect sel.money = "30"
expect inv.i1 = "4"
expect inv.i2 = "2"
expect inv.i3 = "2"
expect camp.lv = "2"
