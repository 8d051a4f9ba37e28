# exit: 2
# Clicks do not reach any screen while a message box is open; the rest of the script is not read.
click Start.ok
ok
