# exit: 2
ok
expect Start.water selected
expect Start.Water selected
