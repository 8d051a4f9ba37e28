# After the victory over campaign Level1 (four Bubbles against the Holy Sage, who strikes back
# three times): the tower opens, Rest refills HP and MP, and the 10 EXP won buy two points.
ok
click Start.ok
tick 3
click sel.cam
tick
dblclick camp.Option1
ok
tick 3
click Bat.W1
ok
tick 3
ok
tick 3
click Bat.W1
ok
tick 3
ok
tick 3
click Bat.W1
ok
tick 3
ok
tick 3
click Bat.W1
ok
tick 3
expect box warning "Holy Sage" "Good.Now take this key and this bag to continue your journey"
ok
expect shown sel
expect Bat.HP = "2"
expect Bat.MP = "1"
expect Stats.exp = "10"
expect Stats.wk enabled
expect sel.money = "20"
tick
expect sel.twr enabled
expect sel.HP = "2"
expect sel.MP = "1"
# Rest costs a tent and fills both; the mirrors follow on the next tick.
click sel.Command1
expect box none "Rest" "HP and MP fully recovered"
ok
expect Bat.HP = "5"
expect Bat.MP = "5"
expect inv.if = "1"
expect sel.HP = "2"
tick
expect sel.HP = "5"
expect sel.MP = "5"
click sel.Command1
expect box error "Zarnith(v1.3)" "HP and MP are full"
ok
expect inv.if = "1"
# Two Give EXP spend the 10 EXP; the third is refused.
click sel.sta
click Stats.wk
expect Stats.Help = "The key that symbolizes life"
expect Stats.wk selected
click Stats.MPE
click Stats.WE
click Stats.HE
expect box error "Zarnith(v1.3)" "Not enough exp"
ok
expect Stats.exp = "0"
expect Stats.MP = "6"
expect Stats.MX = "5"
expect Stats.WX = "10"
expect Stats.HP = "5"
expect Stats.HX = "0"
click Stats.back
# A raised maximum MP makes Rest worth its last tent; then there are none left.
click sel.Command1
expect box none "Rest" "HP and MP fully recovered"
ok
expect Bat.MP = "6"
expect inv.if = "0"
tick
expect sel.MP = "6"
# The tower opens from the menu now.
click sel.twr
expect shown towr
