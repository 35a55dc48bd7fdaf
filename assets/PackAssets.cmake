# Packs the game's assets into one zip archive whose root holds what assets/ holds, with what the
# build made for them (the UI font) beside: the assets as an Android package carries them.
# cmake -DSOURCE=assets -DBUILT=build/built-assets -DSTAGING=DIR -DOUTPUT=velostra-assets.zip -P PackAssets.cmake
file(REMOVE_RECURSE ${STAGING})
file(MAKE_DIRECTORY ${STAGING})
file(GLOB_RECURSE sources RELATIVE ${SOURCE} ${SOURCE}/*)
foreach(file ${sources})
  # The build's own files stay out.
  if(NOT file MATCHES "(^|/)CMakeLists\\.txt$|\\.cmake$")
    configure_file(${SOURCE}/${file} ${STAGING}/${file} COPYONLY)
  endif()
endforeach()
if(IS_DIRECTORY ${BUILT})
  file(COPY ${BUILT}/ DESTINATION ${STAGING})
endif()
file(GLOB_RECURSE packed RELATIVE ${STAGING} ${STAGING}/*)
list(SORT packed)
file(REMOVE ${OUTPUT})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${OUTPUT} --format=zip -- ${packed}
                WORKING_DIRECTORY ${STAGING} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "could not pack ${OUTPUT}")
endif()
