# Runs the layer check on the fixture tree: in every folder, each include of Upward.h points the
# wrong way and must be refused, and each include of Allowed.h must not be. Run as
# `cmake -DCHECK=<CheckLayers.cmake> -DFIXTURE=<tree> -P CatchUpwardIncludes.cmake`.
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${FIXTURE} -P ${CHECK} RESULT_VARIABLE result ERROR_VARIABLE output)
if(result EQUAL 0)
    message(FATAL_ERROR "the layer check passed a tree of upward includes")
endif()

set(problems)
# Appends to problems each include of the folder's fixture file whose refusal is not as expected.
function(expect folder fixture refused)
    file(GLOB_RECURSE files ${FIXTURE}/${folder}/${fixture})
    if(NOT files)
        list(APPEND problems "${folder} has no ${fixture}")
    endif()
    foreach(file ${files})
        file(RELATIVE_PATH shown ${FIXTURE} ${file})
        file(STRINGS ${file} lines REGEX "^#include")
        foreach(line ${lines})
            string(FIND "${output}" "${shown}: ${line}" at)
            if(refused AND at EQUAL -1)
                list(APPEND problems "not refused: ${shown}: ${line}")
            elseif(NOT refused AND NOT at EQUAL -1)
                list(APPEND problems "refused: ${shown}: ${line}")
            endif()
        endforeach()
    endforeach()
    set(problems ${problems} PARENT_SCOPE)
endfunction()

foreach(folder engine foundation rendering resources startup presentation app tools sample)
    expect(${folder} Upward.h TRUE)
    expect(${folder} Allowed.h FALSE)
endforeach()

if(problems)
    list(JOIN problems "\n  " listed)
    message(FATAL_ERROR "the layer check is wrong:\n  ${listed}\nits output:\n${output}")
endif()
