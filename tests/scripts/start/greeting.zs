# The greeting comes before any screen; water comes up selected; OK at once gives water.
expect shown
expect boxes 1
expect box none "Zarnith(v1.3)" "Welcome to Zarnith, a Quelbo Production"
expect exists Start
expect absent Stats
expect absent sel
# Nothing ticks behind the greeting, and the start screen waits for it.
tick 5
expect shown
ok
expect nobox
expect shown Start
expect focus Start.water
expect Start.water selected
expect Start.fire unselected
expect Start.wind unselected
expect Start.earth unselected
expect Start.ok = "OK"
expect Start.Label2 = "Please don't click too many times consecutively because errors may occur.This game needs patience!"
expect absent Stats
click Start.ok
expect shown sel
expect Start.ok visible
expect exists Stats
expect exists sel
expect Stats.WX = "5"
expect Stats.FX = "0"
expect Stats.AX = "0"
expect Stats.EX = "0"
expect sel.HP = "5"
expect sel.MP = "5"
expect sel.money = "10"
