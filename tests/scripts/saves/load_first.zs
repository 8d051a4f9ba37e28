# A script that begins with load plays in the saved run: no greeting, no box, the main menu of
# a water wizard with 10 dollars.
load main_menu.zsave
expect nobox
expect shown sel
expect exists Stats
expect absent camp
expect Stats.WX = "5"
expect sel.money = "10"
expect focus sel.sta
click sel.cam
tick
expect shown camp
