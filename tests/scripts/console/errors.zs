# exit: 2
# Malformed lines and actions that cannot happen are errors; this one is the first met.
ok
expect sel.money = "10
