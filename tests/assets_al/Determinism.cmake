# Runs assetgen twice into fresh folders and fails unless every file it
# writes comes out byte for byte the same: the assets are built from source
# on every machine, so a stray clock or unseeded random number shows here.
#   cmake -DASSETGEN=... -DCONTENT=... -DWORK=... -P Determinism.cmake
foreach(run a b)
  file(REMOVE_RECURSE ${WORK}/${run})
  execute_process(COMMAND ${ASSETGEN} --assets ${WORK}/${run}/Assets --mods ${WORK}/${run}/Mods
                          --content ${CONTENT}
                  RESULT_VARIABLE rc OUTPUT_QUIET)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "assetgen failed (${rc}) on run ${run}")
  endif()
endforeach()
file(GLOB_RECURSE first RELATIVE ${WORK}/a ${WORK}/a/*)
file(GLOB_RECURSE second RELATIVE ${WORK}/b ${WORK}/b/*)
if(NOT first STREQUAL second)
  message(FATAL_ERROR "the two runs wrote different sets of files")
endif()
list(LENGTH first count)
if(count EQUAL 0)
  message(FATAL_ERROR "assetgen wrote nothing")
endif()
set(differ "")
foreach(f ${first})
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/a/${f} ${WORK}/b/${f} RESULT_VARIABLE same)
  if(NOT same EQUAL 0)
    list(APPEND differ ${f})
  endif()
endforeach()
if(differ)
  message(FATAL_ERROR "files differ between two runs: ${differ}")
endif()
message(STATUS "${count} files identical on both runs")
file(REMOVE_RECURSE ${WORK}/a ${WORK}/b)
