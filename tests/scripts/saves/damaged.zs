# A damaged saved game is refused with its reason, and the script stops there.
# exit: 2
load damaged.zsave
expect shown sel
