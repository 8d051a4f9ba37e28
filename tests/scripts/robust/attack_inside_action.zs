# A player who acts one round after passing the turn, before the opponent's attack timer has
# ticked, meets the attack inside the box of the new action: the after-turn step has already
# enabled the attack, and timers keep ticking while a box is open, so two boxes are open at
# once. The attack then lands and the new action is carried out too: two actions for one
# attack. The game's rules make it so (the action buttons are never disabled during the turn
# cycle); the monkey's brisk player waits while a turn is in motion.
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
click Bat.W1
tick
ok
tick
expect Bat.ta enabled
click Bat.W1
expect box warning "Spell" "Casted Bubble"
tick
expect boxes 2
expect box warning "Opponent attacks" "The enemy used strike"
ok
expect Bat.HP = "4"
ok
expect nobox
expect Bat.OH = "4"
expect Bat.MP = "3"
expect Bat.ot enabled
