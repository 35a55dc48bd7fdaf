# Replays of a match agree bit for bit: cmake -DRUNNER=velostra-sim -DWORK=DIR [-DEMULATOR=...] -P Determinism.cmake
#
# 1. One script, one seed, two fresh processes: a match of 65 s launched from the main menu, the car
#    given gas and steered left and right, the runner's `state` (every body's place and turn, every
#    class-level field) printed after every frame. The two outputs must be the same, line for line.
# 2. One process: a match, then the game's own restart with the same seed. The restart's first 10 s
#    must repeat the first match's. The match runs 15 s before the restart, a whole number of
#    physics steps, so both start on a step boundary; further on, game time being 15 s larger
#    rounds timers differently, so only the start is compared.

# The frames of a match from its scene's load: the briefing's start button after 5 s, then gas held
# and the steering changed every 2 s. The car is given health to spare: swerving through traffic it
# would otherwise crash out before the end, and a match stood still proves nothing.
function(match_frames out frames)
  set(text "")
  foreach(frame RANGE 1 ${frames})
    if(frame EQUAL 311)
      string(APPEND text "click \"LevelBriefing/panel/start button\"\nset GasPedal pressed true\n"
                         "expect get VehicleController canControl true\nset carConfigs xScale 1000\n")
    endif()
    math(EXPR turn "${frame} % 120")
    if(frame GREATER 311 AND turn EQUAL 0)
      math(EXPR which "(${frame} / 120) % 4")
      list(GET steering ${which} steer)
      string(APPEND text "input steer ${steer}\n")
    endif()
    string(APPEND text "frame\nstate\n")
  endforeach()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()
set(steering 1 -1 0.5 0)

function(run_script script output)
  execute_process(COMMAND ${EMULATOR} ${RUNNER} ${script} OUTPUT_FILE ${output} ERROR_VARIABLE err RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    file(READ ${output} printed)
    string(LENGTH "${printed}" length)
    math(EXPR from "${length} - 2000")
    if(from LESS 0)
      set(from 0)
    endif()
    string(SUBSTRING "${printed}" ${from} -1 tail)
    message(FATAL_ERROR "${script}: exit status ${status}; it printed, at the end:\n${tail}${err}")
  endif()
endfunction()

# How many leading entries the lists `a` and `b` (names of list variables) share.
function(common_prefix a b out)
  set(index 0)
  list(LENGTH ${b} length)
  foreach(line IN LISTS ${a})
    if(NOT index LESS length)
      break()
    endif()
    list(GET ${b} ${index} other)
    if(NOT line STREQUAL other)
      break()
    endif()
    math(EXPR index "${index} + 1")
  endforeach()
  set(${out} ${index} PARENT_SCOPE)
endfunction()

function(state_lines file out)
  file(STRINGS ${file} lines REGEX "^state = ")
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

# ---- 1. Two processes ----
match_frames(match 3900)
file(WRITE ${WORK}/determinism_match.sim
     "seed 7\nstart\nframe 30\ncall KZ_MainMenuHandler Level1\nframe 5\n${match}")
run_script(${WORK}/determinism_match.sim ${WORK}/determinism_first.txt)
run_script(${WORK}/determinism_match.sim ${WORK}/determinism_second.txt)
file(READ ${WORK}/determinism_first.txt first)
file(READ ${WORK}/determinism_second.txt second)
if(NOT first STREQUAL second)
  state_lines(${WORK}/determinism_first.txt a)
  state_lines(${WORK}/determinism_second.txt b)
  common_prefix(a b index)
  message(FATAL_ERROR "two runs of ${WORK}/determinism_match.sim differ; the state first differs after "
                      "frame ${index} of the match (outputs: ${WORK}/determinism_first.txt, determinism_second.txt)")
endif()
state_lines(${WORK}/determinism_first.txt states)
list(LENGTH states count)
list(REMOVE_DUPLICATES states)
list(LENGTH states distinct)
if(NOT count EQUAL 3900 OR distinct LESS 3000)
  message(FATAL_ERROR "expected 3900 states, nearly all different as the match moves; got ${count}, ${distinct} different")
endif()

# ---- 2. A restart in the same process ----
match_frames(before 899)
match_frames(after 600)
# The first match starts as a restart finds things: the briefing of a match leaves the camera count at 1.
file(WRITE ${WORK}/determinism_restart.sim
     "set coinSystem.TotalTime 104\nset scoreManager.totalEnemyKillto_win 8\nset CarCamera.switchcont 1\n"
     "load 1\nseed 7\n${before}"
     "input steer 0\nset GasPedal pressed false\ncall KZ_GamePlayHandler RestartGame\nframe\nseed 7\n${after}")
run_script(${WORK}/determinism_restart.sim ${WORK}/determinism_restart.txt)
state_lines(${WORK}/determinism_restart.txt states)
list(SUBLIST states 0 600 firstStart)
list(SUBLIST states 899 600 restartStart)
if(NOT firstStart STREQUAL restartStart)
  common_prefix(firstStart restartStart index)
  message(FATAL_ERROR "after the restart the state first differs from the first match's after frame ${index} "
                      "(${WORK}/determinism_restart.sim, output in determinism_restart.txt)")
endif()
