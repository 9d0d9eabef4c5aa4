# Layers point one way: engine/ includes no subsystem header, and foundation/ nothing of
# resources/ or startup/. Run as `cmake -DROOT=<tree> -P CheckLayers.cmake`; fails listing
# every include that points the wrong way.
if(NOT DEFINED ROOT)
    message(FATAL_ERROR "CheckLayers: pass -DROOT=<source tree>")
endif()

set(rules
    "engine|foundation|resources|startup|rendering|presentation"
    "foundation|resources|startup")
set(violations)
foreach(rule ${rules})
    string(REPLACE "|" ";" parts "${rule}")
    list(POP_FRONT parts layer)
    list(JOIN parts "|" forbidden)
    file(GLOB_RECURSE sources ${ROOT}/${layer}/*.h ${ROOT}/${layer}/*.cpp)
    foreach(source ${sources})
        file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<](${forbidden})/")
        foreach(line ${lines})
            file(RELATIVE_PATH shown ${ROOT} ${source})
            list(APPEND violations "${shown}: ${line}")
        endforeach()
    endforeach()
endforeach()

if(violations)
    list(JOIN violations "\n  " listed)
    message(FATAL_ERROR "includes against the layers:\n  ${listed}")
endif()
