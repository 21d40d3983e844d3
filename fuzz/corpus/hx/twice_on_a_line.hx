[ load ${SCRIPTDIR}/a.surf ] [ load ${SCRIPTDIR}/b.surf ] x
next
