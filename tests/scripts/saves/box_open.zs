# The greeting is open: there is nothing to save yet.
# exit: 2
tick 5
save greeting.zsave
