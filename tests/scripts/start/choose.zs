# Selecting fire, then earth, then OK: only earth gets its first level.
ok
click Start.fire
expect Start.fire selected
expect Start.water unselected
expect focus Start.fire
click Start.earth
expect Start.earth selected
expect Start.fire unselected
expect focus Start.earth
click Start.ok
expect Stats.EX = "5"
expect Stats.FX = "0"
expect Stats.WX = "0"
expect Stats.AX = "0"
expect shown sel
