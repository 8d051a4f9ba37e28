# exit: 1
# Failed expectations are reported and the script goes on; queries never create a screen.
expect box information "Zarnith(v1.3)" "Welcome to Zarnith, a Quelbo Production"
ok
expect nobox
expect box none "Zarnith(v1.3)" "Welcome"
expect camp.lv = "1"
expect absent camp
print camp.lv
print Start.water
expect Start.water = "fire"
expect Start.water disabled
expect focus Start.fire
expect shown sel Start
expect background Start black
expect ended
expect exists Shop
expect boxes 2
# "Quotes \" and backslashes \\ are written back the way scripts write them."
expect Start.ok = "O\"K\\"
