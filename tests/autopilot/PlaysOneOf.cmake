# Plays a level headless with the autopilot at each of SEEDS in turn and passes at the first match
# whose JSON line matches PASS. Several fixed seeds, so that a change to the game that shifts one
# match does not fail the test while the autopilot still wins.
# cmake -DVELOSTRA=... -DARGS="--level;1;--car;0" -DSEEDS="1;4;7" -DPASS=REGEX -P PlaysOneOf.cmake
foreach(seed IN LISTS SEEDS)
  execute_process(COMMAND ${VELOSTRA} --headless --autopilot ${ARGS} --seed ${seed}
                  OUTPUT_VARIABLE out ERROR_QUIET RESULT_VARIABLE status)
  message(STATUS "seed ${seed}: ${out}")
  if(status EQUAL 0 AND out MATCHES "${PASS}")
    return()
  endif()
endforeach()
message(FATAL_ERROR "no seed of ${SEEDS} gave ${PASS}")
