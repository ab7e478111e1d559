# Runs one end-to-end script against the real game in a data folder of its own, made fresh:
#   cmake -DGAME=caseroll -DSCRIPT=file.script -DDATA=folder -DWORK=folder [-DSIZE=WxH]
#         [-DCONTENT=folder] -P RunScript.cmake
# The game runs in WORK (screenshots land there), at SIZE when given. Directives, in comment lines
# of the script:
#   # run with: ARGUMENTS        more arguments for the game ("--platform mobile")
#   # starts from save: FILE     the data folder starts with this save (JSON as `save show` prints
#                                it, next to the script) instead of none
#   # fails with: REGEX          the run must exit 1 with standard error matching REGEX; with
#                                several such lines, every one must match
#   # then restarts with: FILE   once the script has passed, the game starts again on the same
#                                data folder and runs this script (next to the first)
#   # save shows: REGEX          afterwards the save (as `save show` prints it) matches REGEX;
#                                with several such lines, every one must match
#   # save lacks: REGEX          ... and does not match REGEX
#   # folder in the way: NAME    a folder NAME stands in the data folder during the first run (a
#                                write of the file NAME fails), and is gone for the restarts
#   # catalog: FIELD JSON        the game reads a copy of CONTENT whose catalog.json has its
#                                top-level FIELD set to the JSON value (`inventorySortMode
#                                "price"`); the other files of CONTENT are linked, not copied
# Any other script must pass, and leave a save file in its data folder.
foreach(variable GAME SCRIPT DATA WORK)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "RunScript.cmake needs -D${variable}=...")
    endif()
endforeach()

set(names "run with|starts from save|fails with|then restarts with|save shows|save lacks|folder in the way|catalog")
file(STRINGS "${SCRIPT}" directives REGEX "^# (${names}): ")
set(arguments)
set(failure)
set(save)
set(scripts "${SCRIPT}")
set(shows)
set(lacks)
set(inTheWay)
set(catalogChanges 0)
foreach(line IN LISTS directives)
    if(line MATCHES "^# run with: (.*)$")
        separate_arguments(more UNIX_COMMAND "${CMAKE_MATCH_1}")
        list(APPEND arguments ${more})
    elseif(line MATCHES "^# starts from save: (.*)$")
        get_filename_component(folder "${SCRIPT}" DIRECTORY)
        set(save "${folder}/${CMAKE_MATCH_1}")
    elseif(line MATCHES "^# fails with: (.*)$")
        list(APPEND failure "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^# then restarts with: (.*)$")
        get_filename_component(folder "${SCRIPT}" DIRECTORY)
        list(APPEND scripts "${folder}/${CMAKE_MATCH_1}")
    elseif(line MATCHES "^# save shows: (.*)$")
        list(APPEND shows "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^# save lacks: (.*)$")
        list(APPEND lacks "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^# folder in the way: (.*)$")
        set(inTheWay "${DATA}/${CMAKE_MATCH_1}")
    elseif(line MATCHES "^# catalog: ([A-Za-z0-9_]+) (.+)$")
        math(EXPR catalogChanges "${catalogChanges} + 1")
        set(catalogField${catalogChanges} "${CMAKE_MATCH_1}")
        set(catalogValue${catalogChanges} "${CMAKE_MATCH_2}")
    else()
        message(FATAL_ERROR "${SCRIPT}: cannot read the directive: ${line}")
    endif()
endforeach()
if(DEFINED SIZE AND NOT SIZE STREQUAL "")
    list(APPEND arguments --size ${SIZE})
endif()

file(REMOVE_RECURSE "${DATA}")
file(MAKE_DIRECTORY "${WORK}")
if(catalogChanges GREATER 0)
    if(NOT DEFINED CONTENT)
        message(FATAL_ERROR "${SCRIPT}: a catalog: directive needs -DCONTENT=the game's content")
    endif()
    set(content "${DATA}.content")
    file(REMOVE_RECURSE "${content}")
    file(MAKE_DIRECTORY "${content}")
    file(GLOB entries RELATIVE "${CONTENT}" "${CONTENT}/*")
    foreach(entry IN LISTS entries)
        if(NOT entry STREQUAL "catalog.json")
            file(CREATE_LINK "${CONTENT}/${entry}" "${content}/${entry}" SYMBOLIC)
        endif()
    endforeach()
    file(READ "${CONTENT}/catalog.json" catalog)
    foreach(i RANGE 1 ${catalogChanges})
        string(JSON catalog ERROR_VARIABLE problem
            SET "${catalog}" "${catalogField${i}}" "${catalogValue${i}}")
        if(problem)
            message(FATAL_ERROR "${SCRIPT}: catalog: ${catalogField${i}} ${catalogValue${i}}: "
                "${problem}")
        endif()
    endforeach()
    file(WRITE "${content}/catalog.json" "${catalog}")
    list(APPEND arguments --content "${content}")
endif()
if(save)
    execute_process(COMMAND "${GAME}" --data-dir "${DATA}" save import "${save}"
        RESULT_VARIABLE status ERROR_VARIABLE errors OUTPUT_QUIET)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "cannot start from the save ${save}: ${errors}")
    endif()
endif()
if(inTheWay)
    file(MAKE_DIRECTORY "${inTheWay}/in-the-way")
endif()
foreach(script IN LISTS scripts)
    execute_process(
        COMMAND "${GAME}" --headless --data-dir "${DATA}" ${arguments} --script "${script}"
        WORKING_DIRECTORY "${WORK}"
        RESULT_VARIABLE status
        OUTPUT_VARIABLE output
        ERROR_VARIABLE errors)
    message("${output}${errors}")
    if(NOT status EQUAL 0)
        break()
    endif()
    if(inTheWay)
        file(REMOVE_RECURSE "${inTheWay}")
    endif()
endforeach()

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
if(shows OR lacks)
    execute_process(COMMAND "${GAME}" --data-dir "${DATA}" save show
        RESULT_VARIABLE status OUTPUT_VARIABLE shown ERROR_VARIABLE errors)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "cannot show the save the run left: ${errors}")
    endif()
    foreach(expected IN LISTS shows)
        if(NOT shown MATCHES "${expected}")
            message(FATAL_ERROR "the save does not show ${expected}:\n${shown}")
        endif()
    endforeach()
    foreach(unwanted IN LISTS lacks)
        if(shown MATCHES "${unwanted}")
            message(FATAL_ERROR "the save shows ${unwanted}:\n${shown}")
        endif()
    endforeach()
endif()
