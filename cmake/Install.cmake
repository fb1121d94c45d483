# `cmake --install` lays out the same runnable tree as the build directory.
include(GNUInstallDirs)
set(WRAITHLY_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/wraithly)
if(TARGET wraithly)
  install(TARGETS wraithly RUNTIME DESTINATION ${WRAITHLY_INSTALL_DIR})
endif()
install(DIRECTORY ${CMAKE_BINARY_DIR}/Assets/ DESTINATION ${WRAITHLY_INSTALL_DIR}/Assets
        PATTERN "*.jsonf" EXCLUDE)
install(DIRECTORY ${CMAKE_BINARY_DIR}/Mods/ DESTINATION ${WRAITHLY_INSTALL_DIR}/Mods)
install(DIRECTORY DESTINATION ${WRAITHLY_INSTALL_DIR}/SaveFiles)
