# A double click on an element is a click, then a double click the start screen ignores.
ok
dblclick Start.wind
expect Start.wind selected
expect Start.water unselected
click Start.ok
expect Stats.AX = "5"
expect Stats.WX = "0"
