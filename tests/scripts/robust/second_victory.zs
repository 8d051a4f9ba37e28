# exit: 2
# A player who acts one round after the killing blow, before the victory timer has ticked, would
# be paid twice: the victory's box would open inside the click's box, and the click, carried
# out, would pass the turn once more to a victory over an opponent still at 0 HP. The action
# waits instead: the victory is pending, so the battle refuses it and nothing changes.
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
expect Stats.exp = "0"
expect sel.money = "10"
# Focus, one round after the last action.
click Bat.Command2
