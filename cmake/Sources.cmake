# Which source files belong to the GL-free core and which to the game.
#
# The simulation never touches the window, GL, or the sound device, so it
# builds into wraithly_core, which unit tests, simrun and the benchmarks link
# without a display. A file that needs GL, SDL or OpenAL says so in its name
# (…Draw…, …Prepare…, …Gl, …Sdl, …OpenAl) or lives in render/ or video/.
set(WRAITHLY_GAME_FILE_REGEX "(Draw|Prepare|Gl[A-Z_]|Sdl|OpenAl|Ffmpeg)[A-Za-z0-9_]*\\.cpp$|Gl\\.cpp$")
set(WRAITHLY_GAME_ONLY_FOLDERS render video)

function(wraithly_split_sources root core_out game_out)
  file(GLOB_RECURSE all CONFIGURE_DEPENDS ${root}/*.cpp)
  set(core "")
  set(game "")
  foreach(f ${all})
    file(RELATIVE_PATH rel ${root} ${f})
    string(REGEX MATCH "^[^/]+" folder ${rel})
    get_filename_component(name ${f} NAME)
    list(FIND WRAITHLY_GAME_ONLY_FOLDERS ${folder} game_folder)
    if(name STREQUAL "Main.cpp")
      # the entry point is added by the executable
    elseif(NOT game_folder EQUAL -1 OR name MATCHES ${WRAITHLY_GAME_FILE_REGEX})
      list(APPEND game ${f})
    else()
      list(APPEND core ${f})
    endif()
  endforeach()
  set(${core_out} ${core} PARENT_SCOPE)
  set(${game_out} ${game} PARENT_SCOPE)
endfunction()
