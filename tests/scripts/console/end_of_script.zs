# At the end of the script every open box is dismissed and the run goes on no further.
expect boxes 1
tick 3
