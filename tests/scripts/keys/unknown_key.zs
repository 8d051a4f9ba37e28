# exit: 2
ok
key Start Escape
