# --record where the disk fills (a file size limit of 40 KiB, which refuses writes beyond it as a
# full disk does): the game says so, exits 1, leaves no replay that looks whole and keeps the one
# that was there. cmake -DGAME=velostra -DWORK=DIR -P RecordOnAFullDisk.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(recording ${WORK}/level1.replay)
file(WRITE ${recording} "an older recording\n")
# SIGXFSZ ignored, as the limit would otherwise end the game instead of failing its write.
execute_process(COMMAND sh -c "trap '' XFSZ; exec prlimit --fsize=40960 \"$0\" --headless --autopilot --level 1 --seed 1 --record \"$1\""
                        ${GAME} ${recording}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
set(printed "${out}${err}")
if(NOT status EQUAL 1)
  message(FATAL_ERROR "exit status ${status}, expected 1; it printed:\n${printed}")
endif()
if(NOT err MATCHES "velostra: cannot write the replay [^\n]*level1.replay: File too large\n")
  message(FATAL_ERROR "the failure is not said; it printed:\n${printed}")
endif()
file(GLOB left RELATIVE ${WORK} ${WORK}/*)
if(NOT left STREQUAL "level1.replay")
  message(FATAL_ERROR "files left: ${left}")
endif()
file(READ ${recording} kept)
if(NOT kept STREQUAL "an older recording\n")
  message(FATAL_ERROR "the older recording was overwritten")
endif()
