# A screen reader's move of the focus: onto a button, which is not pressed, or onto an option
# button, which is not selected; Space and Enter then act on the control it is on, as they do
# on the control Tab brought them to.
ok
focus Start.fire
expect focus Start.fire
expect Start.fire unselected
expect Start.water selected
key Start Space
expect Start.fire selected
expect Start.water unselected
focus Start.ok
expect focus Start.ok
expect shown Start
key Start Enter
tick 3
expect shown sel
expect Stats.FX = "5"
# On the main menu: onto the shop, past the campaign, and Enter opens the shop.
focus sel.sh
expect shown sel
key sel Enter
tick 3
expect shown Shop
