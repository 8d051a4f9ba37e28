# The main menu of a new run: its mirrors, Rest refused at full HP and MP, the screens it opens
# and the menus' messages.
ok
click Start.ok
expect shown sel
expect sel.HP = "5"
expect sel.MP = "5"
expect sel.money = "10"
expect sel.twr disabled
expect sel.me hidden
# The first tick of the menu's mirror creates the battle screen, and the status screen's tick
# creates the tower; the battle's item watcher creates the inventory a tick later. The screens
# the player opens do not exist yet.
expect absent Bat
expect absent towr
tick
expect exists Bat
expect exists towr
expect absent inv
tick
expect exists inv
expect absent camp
expect absent Shop
expect absent Inst
expect shown sel
# Without a key the tower stays closed, however long the menu watches.
tick 20
expect sel.twr disabled
# Rest at full HP and MP is refused and costs nothing.
click sel.Command1
expect box error "Zarnith(v1.3)" "HP and MP are full"
ok
expect sel.HP = "5"
# Each of the menu's screens is opened by hiding the menu, and its back button returns.
click sel.sta
expect shown Stats
click Stats.back
expect shown sel
click sel.sh
expect shown Shop
click Shop.Command5
expect shown sel
click sel.i
expect shown inv
expect inv.if = "2"
click inv.Command1
expect shown sel
click sel.htpm
expect shown Inst
click Inst.Command6
expect shown sel
# The menus' messages; none of them changes anything.
click sel.about
expect box information "About..." "Zarnith v.1,3"
ok
click sel.cr
expect box information "Zarnith(v1.3)" "Programmed and Produced by Orlen.Designed by Vasko"
ok
expect nobox
expect shown sel
expect absent camp
click sel.cam
expect shown camp
