# exit: 2
# A key on a screen that is not shown, even one that exists, cannot happen.
ok
click Start.ok
key Start Tab
