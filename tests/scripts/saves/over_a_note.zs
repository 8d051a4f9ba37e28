# A save replaces a saved game, a damaged one too, and nothing else: over a note it is refused
# with the reason, and the note is left as it was.
# exit: 2
ok
click Start.ok
tick 3
save damaged.zsave
load damaged.zsave
expect shown sel
save notes.zsave
