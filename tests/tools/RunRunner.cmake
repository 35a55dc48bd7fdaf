# Runs the scenario runner once: cmake -DRUNNER=... -DARGS=a;b -DEXIT=n [-DOUTPUT=regex] [-DINPUT=file] -P RunRunner.cmake
set(input_option)
if(INPUT)
  set(input_option INPUT_FILE ${INPUT})
endif()
execute_process(COMMAND ${RUNNER} ${ARGS} ${input_option}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
set(printed "${out}${err}")
if(NOT status STREQUAL EXIT)
  message(FATAL_ERROR "exit status ${status}, expected ${EXIT}; it printed:\n${printed}")
endif()
if(OUTPUT AND NOT printed MATCHES "${OUTPUT}")
  message(FATAL_ERROR "the output does not match \"${OUTPUT}\"; it printed:\n${printed}")
endif()
