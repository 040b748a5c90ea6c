# Installs the build into a fresh prefix, as `cmake --install` does for a player, then checks the
# installed game the way a desktop would use it: the files in their usual places, every
# executable's --help, and the game started from a folder without resources, headless for a
# few frames, finding its own installed resources.
# Called by ctest with -DBUILD=<build folder> -DPREFIX=<scratch prefix> -DBINDIR=.. -DDATADIR=.. -DAPP_ID=..
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX} OUTPUT_QUIET RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install exited with ${result}")
endif()

set(share ${PREFIX}/${DATADIR})
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/installed-files.txt expected REGEX "^[^#]")
foreach(file IN LISTS expected)
  string(REPLACE "<app-id>" "${APP_ID}" file "${file}")
  string(REGEX REPLACE "^bin/" "${BINDIR}/" file "${file}")
  string(REGEX REPLACE "^share/" "${DATADIR}/" file "${file}")
  if(NOT EXISTS ${PREFIX}/${file})
    message(FATAL_ERROR "the install lacks ${file}")
  endif()
endforeach()
file(READ ${share}/applications/${APP_ID}.desktop entry)
if(NOT entry MATCHES "\nExec=pellora( %f)?\n" OR NOT entry MATCHES "\nIcon=pellora\n")
  message(FATAL_ERROR "the desktop entry does not start the game with its icon:\n${entry}")
endif()

foreach(program pellora pellora-songserver pellora-content)
  execute_process(COMMAND ${PREFIX}/${BINDIR}/${program} --help RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(TOLOWER "${out}" lower)
  if(NOT result EQUAL 0 OR NOT lower MATCHES "usage")
    message(FATAL_ERROR "${program} --help exited with ${result} and printed:\n${out}${err}")
  endif()
endforeach()

# From an empty folder, so the source tree's assets/ cannot be the one found.
set(elsewhere ${PREFIX}/elsewhere)
file(MAKE_DIRECTORY ${elsewhere})
execute_process(COMMAND ${CMAKE_COMMAND} -E env PELLORA_DATA_DIR=${PREFIX}/data
    ${PREFIX}/${BINDIR}/pellora --headless --frames 30 --screenshot ${elsewhere}/installed.png
  WORKING_DIRECTORY ${elsewhere} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(REAL_PATH ${share}/pellora/assets assets)
if(NOT result EQUAL 0 OR NOT err MATCHES "Shipped resources from ${assets}\n" OR NOT EXISTS ${elsewhere}/installed.png)
  message(FATAL_ERROR "the installed game exited with ${result} without finding ${assets}:\n${out}${err}")
endif()
message(STATUS "installed into ${PREFIX}; the game found ${assets}")
