# Enter on the selected campaign level enters it as its double click does.
ok
click Start.ok
tick 3
click sel.cam
expect focus camp.Option1
key camp Enter
expect box none "Holy Sage " "I am the holy sage,You will be blessed if you defeat me"
ok
expect shown Bat
expect Bat.OPP = "1"
