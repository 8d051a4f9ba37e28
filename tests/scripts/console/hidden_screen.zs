# exit: 2
# The start screen is never shown again after OK, so a click on it cannot happen.
ok
click Start.ok
expect shown sel
click Start.ok
expect shown sel
