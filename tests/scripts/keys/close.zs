# exit: 2
# The close box of any shown window is Exit: the farewell, then the end of the run. Closing
# the start screen does it too; afterwards nothing can be closed any more.
ok
close Start
expect box none "Zarnith(v1.3)" "Thanks for playing Zarnith!"
close Start
