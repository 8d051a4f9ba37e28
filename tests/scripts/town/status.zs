# The status screen of a new run with fire chosen: the first spell from the first tick, Give
# EXP refused on every button without EXP, and the descriptions of what is learned.
ok
click Start.fire
click Start.ok
expect Stats.FX = "5"
expect Stats.F1 disabled
tick
expect Stats.F1 enabled
expect Stats.F2 disabled
expect Stats.W1 disabled
expect Stats.A1 disabled
expect Stats.E1 disabled
click sel.sta
expect shown Stats
expect Stats.exp = "0"
click Stats.FE
expect box error "Zarnith(v1.3)" "Not enough exp"
ok
click Stats.WE
expect box error "Zarnith(v1.3)" "Not enough exp"
ok
click Stats.AE
expect box error "Zarnith(v1.3)" "Not enough exp"
ok
click Stats.EE
expect box error "Zarnith(v1.3)" "Not enough exp"
ok
click Stats.HE
expect box error "Zarnith(v1.3)" "Not enough exp"
ok
click Stats.MPE
expect box error "Zarnith(v1.3)" "Not enough exp"
ok
expect Stats.exp = "0"
expect Stats.FX = "5"
expect Stats.WX = "0"
expect Stats.AX = "0"
expect Stats.EX = "0"
expect Stats.HP = "5"
expect Stats.HX = "0"
expect Stats.MP = "5"
expect Stats.MX = "0"
# Only what is learned takes a click; its description stays for the next visit.
expect Stats.Help = ""
click Stats.F1
expect Stats.Help = "Level1 fire spell"
click Stats.back
expect shown sel
click sel.sta
expect Stats.Help = "Level1 fire spell"
expect Stats.LIFE hidden
expect Stats.death hidden
expect Stats.wk disabled
expect Stats.bk disabled
