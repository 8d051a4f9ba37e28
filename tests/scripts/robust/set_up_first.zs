# exit: 2
# A player who acts on entering a tower floor, before the set-up has written the new opponent,
# would strike the previous opponent's HP: here the Holy Sage's 0, so a Bubble would win the
# floor at once. The set-up is pending, so the battle refuses the action, from the keyboard
# too (Space presses the focused spell button, the Bubble cast last).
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
tick 2
ok
tick 2
ok
tick
click Bat.W1
tick 2
ok
tick 2
ok
tick
click Bat.W1
tick 2
ok
tick 2
ok
tick
click Bat.W1
tick 2
ok
tick 2
expect box warning "Holy Sage" "Good.Now take this key and this bag to continue your journey"
ok
tick
expect Bat.OH = "0"
click sel.twr
tick
dblclick towr.Option1
expect shown Bat
expect Bat.st enabled
expect Bat.OH = "0"
expect focus Bat.W1
key Bat Space
