# exit: 2
# The second half of a double click alone, as the desktop game delivers it after the first
# click: rounds may run between the two halves. Only an option button takes it.
ok
click Start.ok
tick 3
click sel.cam
click camp.Option1
tick 5
expect shown camp
secondclick camp.Option1
expect box none "Holy Sage " "I am the holy sage,You will be blessed if you defeat me"
ok
expect shown Bat
secondclick Bat.W1
