# Runs one end-to-end script against the real game in a data folder of its own, made fresh:
#   cmake -DGAME=caseroll -DSCRIPT=file.script -DDATA=folder -DWORK=folder [-DSIZE=WxH]
#         -P RunScript.cmake
# The game runs in WORK (screenshots land there), at SIZE when given. Directives, in comment lines
# of the script:
#   # run with: ARGUMENTS        more arguments for the game ("--platform mobile")
#   # starts from save: FILE     the data folder starts with this save (JSON as `save show` prints
#                                it, next to the script) instead of none
#   # fails with: REGEX          the run must exit 1 with standard error matching REGEX; with
#                                several such lines, every one must match
#   # runs first: FILE           the script FILE (next to this one) runs first in the same data
#                                folder, with the same arguments, and must pass: a restart
# Any other script must pass, and leave a save file in its data folder.
foreach(variable GAME SCRIPT DATA WORK)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "RunScript.cmake needs -D${variable}=...")
    endif()
endforeach()

file(STRINGS "${SCRIPT}" directives REGEX "^# (run with|starts from save|fails with|runs first): ")
set(arguments)
set(failure)
set(save)
set(first)
foreach(line IN LISTS directives)
    if(line MATCHES "^# run with: (.*)$")
        separate_arguments(more UNIX_COMMAND "${CMAKE_MATCH_1}")
        list(APPEND arguments ${more})
    elseif(line MATCHES "^# starts from save: (.*)$")
        get_filename_component(folder "${SCRIPT}" DIRECTORY)
        set(save "${folder}/${CMAKE_MATCH_1}")
    elseif(line MATCHES "^# fails with: (.*)$")
        list(APPEND failure "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^# runs first: (.*)$")
        get_filename_component(folder "${SCRIPT}" DIRECTORY)
        set(first "${folder}/${CMAKE_MATCH_1}")
    endif()
endforeach()
if(DEFINED SIZE AND NOT SIZE STREQUAL "")
    list(APPEND arguments --size ${SIZE})
endif()

file(REMOVE_RECURSE "${DATA}")
file(MAKE_DIRECTORY "${WORK}")
if(save)
    execute_process(COMMAND "${GAME}" --data-dir "${DATA}" save import "${save}"
        RESULT_VARIABLE status ERROR_VARIABLE errors OUTPUT_QUIET)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "cannot start from the save ${save}: ${errors}")
    endif()
endif()
if(first)
    execute_process(
        COMMAND "${GAME}" --headless --data-dir "${DATA}" ${arguments} --script "${first}"
        WORKING_DIRECTORY "${WORK}"
        RESULT_VARIABLE status
        OUTPUT_VARIABLE output
        ERROR_VARIABLE errors)
    message("${output}${errors}")
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "the first run, ${first}, failed (exit code ${status})")
    endif()
endif()
execute_process(
    COMMAND "${GAME}" --headless --data-dir "${DATA}" ${arguments} --script "${SCRIPT}"
    WORKING_DIRECTORY "${WORK}"
    RESULT_VARIABLE status
    OUTPUT_VARIABLE output
    ERROR_VARIABLE errors)
message("${output}${errors}")

if(failure)
    if(NOT status EQUAL 1)
        message(FATAL_ERROR "the script should have failed with exit code 1, got ${status}")
    endif()
    foreach(expected IN LISTS failure)
        if(NOT errors MATCHES "${expected}")
            message(FATAL_ERROR "the errors do not match: ${expected}")
        endif()
    endforeach()
    return()
endif()
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the script failed (exit code ${status})")
endif()
if(NOT EXISTS "${DATA}/save.dat")
    message(FATAL_ERROR "the run left no save file in its data folder ${DATA}")
endif()
