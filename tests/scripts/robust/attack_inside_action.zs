# exit: 2
# A player who acts one round after passing the turn, before the opponent's attack timer has
# ticked, would meet the attack inside the box of the new action (two boxes at once, and two
# actions for one attack). The action waits instead: while the turn is in motion the battle
# refuses it as it refuses a disabled button, and nothing changes.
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
expect Bat.OH = "6"
expect Bat.MP = "4"
click Bat.W1
