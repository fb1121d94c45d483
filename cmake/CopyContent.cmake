# Copies content/ into Assets/ (everything but the example mods) and the
# example mods into Mods/. Run by the asset step of the build.
file(GLOB entries RELATIVE ${SRC} ${SRC}/*)
foreach(e ${entries})
  if(e STREQUAL "mods")
    file(GLOB mods RELATIVE ${SRC}/mods ${SRC}/mods/*)
    foreach(m ${mods})
      if(IS_DIRECTORY ${SRC}/mods/${m})
        file(COPY ${SRC}/mods/${m} DESTINATION ${MODS})
      endif()
    endforeach()
  elseif(e STREQUAL "shaders")
    # The game opens its shaders by bare file name in Assets/.
    file(GLOB shaders ${SRC}/shaders/*.vsh ${SRC}/shaders/*.fsh)
    file(COPY ${shaders} DESTINATION ${ASSETS})
  else()
    file(COPY ${SRC}/${e} DESTINATION ${ASSETS})
  endif()
endforeach()
