# The start screen from the keyboard alone: the arrow keys choose the element in the group's
# focus order (water, fire, wind, earth), Tab leaves the group for OK, Enter presses it.
ok
expect focus Start.water
key Start Down
expect Start.fire selected
expect focus Start.fire
key Start Right
key Start Right
expect Start.earth selected
# Round from the last of the group to the first, and back.
key Start Down
expect Start.water selected
key Start Up
expect Start.earth selected
key Start Tab
expect focus Start.ok
expect Start.earth selected
key Start Backtab
expect focus Start.earth
key Start Tab
key Start Enter
expect shown sel
expect Stats.EX = "5"
expect Stats.WX = "0"
