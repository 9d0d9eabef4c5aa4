# Layers point one way: engine < foundation < rendering < resources < startup < presentation <
# app, tools, sample, with bench, fuzz and tests on top. Each folder includes only folders to its
# left; app, tools and sample include every system folder but not each other. Run as
# `cmake -DROOT=<tree> -P CheckLayers.cmake`; fails listing every include that points the wrong way.
if(NOT DEFINED ROOT)
    message(FATAL_ERROR "CheckLayers: pass -DROOT=<source tree>")
endif()

set(system engine foundation rendering resources startup presentation)
set(programs app tools sample)
set(top bench fuzz tests)

# The folders each one must not include.
set(right ${system} ${programs} ${top})
foreach(layer ${system})
    list(POP_FRONT right)
    set(forbidden_${layer} ${right})
endforeach()
foreach(program ${programs})
    set(forbidden_${program} ${programs} ${top})
    list(REMOVE_ITEM forbidden_${program} ${program})
endforeach()

set(violations)
foreach(layer ${system} ${programs})
    list(JOIN forbidden_${layer} "|" forbidden)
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
