# exit: 2
# A key is refused exactly where a click would be: here, while the greeting is open.
key Start Tab
