# Every C++ source in the tree is formatted as .clang-format says. Run as
# `cmake -DROOT=<tree> -DCLANG_FORMAT=<program> -P CheckFormat.cmake`; fails listing each file
# that `./dev.sh format` would change. With -DFIX=ON it formats those same files in place.
if(NOT DEFINED ROOT)
    message(FATAL_ERROR "CheckFormat: pass -DROOT=<source tree>")
endif()
if(NOT CLANG_FORMAT)
    message(FATAL_ERROR "CheckFormat: clang-format-16 was not found; ./dev.sh installs it")
endif()

set(folders engine foundation rendering resources startup presentation app tools sample tests bench fuzz)
set(sources)
foreach(folder ${folders})
    file(GLOB_RECURSE found ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp)
    list(APPEND sources ${found})
endforeach()

if(FIX)
    execute_process(COMMAND ${CLANG_FORMAT} -i ${sources} RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "clang-format failed")
    endif()
    return()
endif()

# One run over all files; each complaint starts with the file's path.
execute_process(COMMAND ${CLANG_FORMAT} --dry-run -Werror ${sources} RESULT_VARIABLE result OUTPUT_QUIET
    ERROR_VARIABLE complaints)
set(unformatted)
if(NOT result EQUAL 0)
    string(REGEX MATCHALL "[^\n]*: error: code should be clang-formatted" lines "${complaints}")
    foreach(line ${lines})
        string(REGEX REPLACE ":[0-9]+:[0-9]+: error: code should be clang-formatted" "" source "${line}")
        file(RELATIVE_PATH shown ${ROOT} ${source})
        list(APPEND unformatted ${shown})
    endforeach()
    list(REMOVE_DUPLICATES unformatted)
    if(NOT unformatted)
        message(FATAL_ERROR "clang-format failed:\n${complaints}")
    endif()
endif()

if(unformatted)
    list(JOIN unformatted "\n  " listed)
    message(FATAL_ERROR "not formatted (run ./dev.sh format):\n  ${listed}")
endif()
