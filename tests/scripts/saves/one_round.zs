# save proves a run settled with one round of its own: two rounds after the start screen's OK
# the main menu's watchers have done their work, and the round that save runs changes nothing.
ok
click Start.ok
tick 2
save proved.zsave
load proved.zsave
expect shown sel
expect sel.HP = "5"
expect Bat.HP = "5"
