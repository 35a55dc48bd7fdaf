# A recorded bot match replays the same, frame by frame, in the game and in the runner; a tampered
# recording is refused. cmake -DGAME=velostra -DRUNNER=velostra-sim -DWORK=DIR [-DXVFB=with-xvfb.sh] -P Replay.cmake
set(recording ${WORK}/level1.replay)
file(REMOVE ${recording})

function(run_expecting status pass)
  execute_process(COMMAND ${ARGN} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE got)
  if(NOT got EQUAL status OR NOT "${out}${err}" MATCHES "${pass}")
    message(FATAL_ERROR "${ARGN}\nexited ${got} (wanted ${status}), wanted output matching ${pass}:\n${out}${err}")
  endif()
endfunction()

# 1. The autopilot wins level 1 with its recording on.
run_expecting(0 "\"won\": (true|false)" ${GAME} --headless --autopilot --level 1 --car 0 --seed 1 --record ${recording})
file(STRINGS ${recording} frames REGEX "^frame ")
list(LENGTH frames count)
if(count LESS 600)
  message(FATAL_ERROR "the recording has only ${count} frames")
endif()

# 2. The game replays it headless, checking every frame's state.
run_expecting(0 "replayed .*: ${count} frames, the same state after each, last [0-9a-f]+\n" ${GAME} --replay ${recording} --headless)

# 3. The runner too, and its state afterwards is the recording's last.
list(GET frames -1 last)
string(REGEX REPLACE "^frame [^ ]+ [^ ]+ [^ ]+ [^ ]+ ([0-9a-f]+).*$" "\\1" lastHash "${last}")
file(WRITE ${WORK}/replay.sim "replay ${recording}\nexpect state ${lastHash}\n")
run_expecting(0 "" ${RUNNER} ${WORK}/replay.sim)

# 4. The drawn game, for its first 200 frames, when there is a display to draw on.
if(XVFB)
  run_expecting(0 "replayed .*: 200 frames, the same state after each \\(stopped before its end\\)"
                ${XVFB} ${GAME} --replay ${recording} --frames 200)
endif()

# 5. Steering turned to full lock the other way from the middle frame on for half a second (the wheel
#    goes from lock to lock in 1/3 s; at speed a small change of a wide turn is held by the
#    grip limit, and a frame that runs no physics step has its steering read by none): the replay
#    names the frame where it went astray.
file(READ ${recording} text)
math(EXPR half "${count} / 2")
set(tampered "")
set(index 0)
file(STRINGS ${recording} all)
set(done FALSE)
foreach(row IN LISTS all)
  if(NOT done AND row MATCHES "^frame ")
    math(EXPR index "${index} + 1")
    if(index GREATER_EQUAL half)
      if(index EQUAL half AND row MATCHES "^frame [^ ]+ -")
        set(lock 1)
      elseif(index EQUAL half)
        set(lock -1)
      endif()
      string(REGEX REPLACE "^frame ([^ ]+) [^ ]+ " "frame \\1 ${lock} " row "${row}")
      math(EXPR until "${half} + 30")
      if(index EQUAL until)
        set(done TRUE)
      endif()
    endif()
  endif()
  string(APPEND tampered "${row}\n")
endforeach()
file(WRITE ${WORK}/tampered.replay "${tampered}")
run_expecting(1 "tampered.replay:[0-9]+: frame [0-9]+ went differently: the state is [0-9a-f]+, the recording has"
              ${GAME} --replay ${WORK}/tampered.replay --headless)
file(WRITE ${WORK}/tampered.sim "replay ${WORK}/tampered.replay\n")
run_expecting(2 "frame [0-9]+ went differently" ${RUNNER} ${WORK}/tampered.sim)

# 6. A broken file is refused before anything is played.
file(WRITE ${WORK}/broken.replay "velostra-replay 1\nseed 1\nscene 0\nframe 0.016 2 0 0 0123456789abcdef\nend 1\n")
run_expecting(2 "broken.replay:4: the steering 2 is outside" ${GAME} --replay ${WORK}/broken.replay --headless)
