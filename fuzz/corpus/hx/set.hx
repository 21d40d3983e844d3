# Amira Script
remove -all
[ load ${SCRIPTDIR}/data/a.surf ] setLabel a.surf
a.surf setIconPosition 20 10
   [ load ${SCRIPTDIR}/data/b.surf ] setLabel b
[ LOAD ${SCRIPTDIR}/sub/more.hx ] setLabel skin.SURF
[ load $x.surf
