# Runs a program whose command line must be refused: exit status 2, output matching OUTPUT, and the
# folder WATCH left exactly as it was (nothing renamed, nothing written).
# cmake -DRUNNER=... -DARGS=a;b -DOUTPUT=regex -DWATCH=folder -P RunRefused.cmake
# An argument written EMPTY is passed as an empty one (a CMake list cannot hold it).
file(REMOVE_RECURSE ${WATCH})
file(MAKE_DIRECTORY ${WATCH}/saves)
file(WRITE ${WATCH}/saves/kept.txt "someone's file\n")
file(GLOB_RECURSE before LIST_DIRECTORIES true RELATIVE ${WATCH} ${WATCH}/*)

set(command_line "")
foreach(argument IN LISTS ARGS)
  if(argument STREQUAL "EMPTY")
    string(APPEND command_line " ''")
  else()
    string(APPEND command_line " '${argument}'")
  endif()
endforeach()
# The user's own data folder is out of reach: were the line taken, saves would land in WATCH.
execute_process(COMMAND ${CMAKE_COMMAND} -E env HOME=${WATCH} XDG_DATA_HOME=${WATCH} DISPLAY= WAYLAND_DISPLAY=
                        sh -c "exec '${RUNNER}'${command_line}"
                WORKING_DIRECTORY ${WATCH}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
set(printed "${out}${err}")
file(GLOB_RECURSE after LIST_DIRECTORIES true RELATIVE ${WATCH} ${WATCH}/*)
if(NOT status STREQUAL 2)
  message(FATAL_ERROR "exit status ${status}, expected 2; it printed:\n${printed}")
endif()
if(NOT printed MATCHES "${OUTPUT}")
  message(FATAL_ERROR "the output does not match \"${OUTPUT}\"; it printed:\n${printed}")
endif()
if(NOT "${before}" STREQUAL "${after}")
  message(FATAL_ERROR "files were touched: before [${before}], after [${after}]; it printed:\n${printed}")
endif()
