# Run by `cmake --install`: writes the menu entry with the launcher's full
# path under the chosen prefix and installs it into share/applications.
set(launcher "${CMAKE_INSTALL_PREFIX}/${WRAITHLY_BINDIR}/wraithly")
if(launcher MATCHES "[\"`$%\\\\]")
  # Such characters need escaping rules few menus agree on; the bare name
  # works wherever bin/ is on the PATH.
  message(STATUS "The prefix holds characters a menu entry cannot name; it runs \"wraithly\" from the PATH")
  set(launcher "wraithly")
elseif(launcher MATCHES " ")
  set(launcher "\"${launcher}\"")
endif()
set(WRAITHLY_DESKTOP_EXEC "${launcher}")
configure_file("${WRAITHLY_DESKTOP_IN}" "${WRAITHLY_DESKTOP_OUT}" @ONLY)
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${WRAITHLY_DATADIR}/applications" TYPE FILE
     FILES "${WRAITHLY_DESKTOP_OUT}")
