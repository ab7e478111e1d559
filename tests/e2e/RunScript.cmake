# Runs one end-to-end script against the real game in a data folder of its own, made fresh:
#   cmake -DGAME=caseroll -DSCRIPT=file.script -DDATA=folder -DWORK=folder -P RunScript.cmake
# Lines of the script that begin with "# run with:" add arguments to the game's command line
# ("# run with: --size 720x1280"). A script that begins with "# fails with: REGEX" must make the
# run exit 1 with standard error matching REGEX; any other must pass. Every run that passes
# leaves a save file in its new data folder.
foreach(variable GAME SCRIPT DATA WORK)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "RunScript.cmake needs -D${variable}=...")
    endif()
endforeach()

file(STRINGS "${SCRIPT}" directives REGEX "^# (run with|fails with): ")
set(arguments)
set(failure)
foreach(line IN LISTS directives)
    if(line MATCHES "^# run with: (.*)$")
        separate_arguments(more UNIX_COMMAND "${CMAKE_MATCH_1}")
        list(APPEND arguments ${more})
    elseif(line MATCHES "^# fails with: (.*)$")
        set(failure "${CMAKE_MATCH_1}")
    endif()
endforeach()

file(REMOVE_RECURSE "${DATA}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(
    COMMAND "${GAME}" --headless --data-dir "${DATA}" ${arguments} --script "${SCRIPT}"
    WORKING_DIRECTORY "${WORK}"
    RESULT_VARIABLE status
    OUTPUT_VARIABLE output
    ERROR_VARIABLE errors)
message("${output}${errors}")

if(DEFINED failure AND NOT failure STREQUAL "")
    if(NOT status EQUAL 1)
        message(FATAL_ERROR "the script should have failed with exit code 1, got ${status}")
    endif()
    if(NOT errors MATCHES "${failure}")
        message(FATAL_ERROR "the errors do not match: ${failure}")
    endif()
    return()
endif()
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the script failed (exit code ${status})")
endif()
if(NOT EXISTS "${DATA}/save.dat")
    message(FATAL_ERROR "the run left no save file in its new data folder ${DATA}")
endif()
