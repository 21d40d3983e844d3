# nothing
viewer 0 show
