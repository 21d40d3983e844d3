[ load ${SCRIPTDIR}/Ð¿Ð¾ÑÐºÐ°.surf ] x
