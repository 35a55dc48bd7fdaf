# A replay of 64 MiB within every limit (890,000 frames of 16 one-letter keys) is read in memory
# proportional to its size: under a data limit of 300 MB it is read and played (its first frame
# goes differently, as its hashes are made up). Under 60 MB it cannot be read, which is said as
# the other load errors are. cmake -DGAME=velostra -DWORK=DIR -P LargeReplay.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(replay ${WORK}/large.replay)
execute_process(COMMAND sh -c "{ printf 'velostra-replay 1\\nseed 1\\nscene 0\\n'; yes 'frame 0.0166666675 0 0 0 0123456789abcdef a b c d e f g h i j k l m n o p' | head -n 890000; echo 'end 890000'; } > \"$0\"" ${replay}
                RESULT_VARIABLE made)
file(SIZE ${replay} bytes)
if(NOT made EQUAL 0 OR bytes GREATER 67108864 OR bytes LESS 60000000)
  message(FATAL_ERROR "the replay could not be made (${bytes} bytes)")
endif()

function(replay_under limit status pattern)
  execute_process(COMMAND prlimit --data=${limit} ${GAME} --replay ${replay} --headless
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE got)
  if(NOT got EQUAL status OR NOT "${out}${err}" MATCHES "${pattern}")
    message(FATAL_ERROR "under a data limit of ${limit} bytes: exit status ${got} (wanted ${status}), "
                        "wanted output matching ${pattern}:\n${out}${err}")
  endif()
endfunction()
replay_under(300000000 1 "large.replay:4: frame 1 went differently")
replay_under(60000000 2 "^velostra: cannot read the replay [^\n]*large.replay: not enough memory for its [0-9]+ bytes\n$")
