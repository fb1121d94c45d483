# `cmake --install` lays out the same runnable tree as the build directory
# under lib/wraithly, and around it what a desktop needs: the launcher in
# bin/, the menu entry and the icons in share/.
include(GNUInstallDirs)
set(WRAITHLY_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/wraithly)
if(TARGET wraithly)
  install(TARGETS wraithly RUNTIME DESTINATION ${WRAITHLY_INSTALL_DIR})
endif()
# The desktop icons are drawn beside Assets/ by the asset step; the game
# itself never reads them.
install(DIRECTORY ${CMAKE_BINARY_DIR}/Assets/ DESTINATION ${WRAITHLY_INSTALL_DIR}/Assets
        PATTERN "*.jsonf" EXCLUDE)
install(DIRECTORY ${CMAKE_BINARY_DIR}/Mods/ DESTINATION ${WRAITHLY_INSTALL_DIR}/Mods)
install(DIRECTORY DESTINATION ${WRAITHLY_INSTALL_DIR}/SaveFiles)

if(TARGET wraithly)
  # bin/wraithly starts the game from a per-player copy of the tree, where
  # it can write its saves; it finds the installed tree relative to itself,
  # so the prefix can be chosen at install time.
  file(RELATIVE_PATH WRAITHLY_GAME_FROM_BIN ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}
       ${CMAKE_INSTALL_PREFIX}/${WRAITHLY_INSTALL_DIR})
  configure_file(${PROJECT_SOURCE_DIR}/packaging/wraithly-launcher.sh.in ${CMAKE_BINARY_DIR}/packaging/wraithly
                 @ONLY)
  install(PROGRAMS ${CMAKE_BINARY_DIR}/packaging/wraithly DESTINATION ${CMAKE_INSTALL_BINDIR})

  if(WRAITHLY_ASSETS)
    install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
  endif()

  # The menu entry names the launcher by its full path, which is only known
  # once `cmake --install --prefix` has chosen the prefix.
  install(CODE "set(WRAITHLY_DESKTOP_IN \"${PROJECT_SOURCE_DIR}/packaging/wraithly.desktop.in\")
set(WRAITHLY_DESKTOP_OUT \"${CMAKE_BINARY_DIR}/packaging/wraithly.desktop\")
set(WRAITHLY_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
set(WRAITHLY_DATADIR \"${CMAKE_INSTALL_DATADIR}\")")
  install(SCRIPT ${PROJECT_SOURCE_DIR}/cmake/InstallDesktopEntry.cmake)
endif()
