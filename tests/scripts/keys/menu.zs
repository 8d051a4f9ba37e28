# On the main menu Tab stops at every enabled button in focus order and skips the tower button
# while it is disabled; an arrow key on a button moves as Tab does. Space presses the button.
ok
click Start.ok
tick 3
expect focus sel.sta
key sel Tab
expect focus sel.cam
key sel Tab
expect focus sel.sh
key sel Backtab
key sel Backtab
expect focus sel.sta
key sel Backtab
expect focus sel.Command1
key sel Right
expect focus sel.sta
key sel Left
expect focus sel.Command1
key sel Space
expect box error "Zarnith(v1.3)" "HP and MP are full"
ok
key sel Backtab
key sel Enter
expect shown inv
