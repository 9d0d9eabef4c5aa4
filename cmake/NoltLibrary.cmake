# The system itself: the subsystem folders form one shared library, so the launcher,
# the game module and the tests share one instance of every singleton. The folders are layers,
# each including only folders to its left: engine < foundation < rendering < resources <
# startup < presentation < app, tools, sample, with bench, fuzz and tests on top;
# cmake/CheckLayers.cmake holds every folder's rule.
set(NOLT_SUBSYSTEMS foundation resources startup rendering presentation)
set(NOLT_SOURCES)
foreach(dir ${NOLT_SUBSYSTEMS})
    file(GLOB_RECURSE dirSources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND NOLT_SOURCES ${dirSources})
endforeach()
add_library(nolt SHARED ${NOLT_SOURCES})
target_include_directories(nolt PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(nolt PUBLIC nolt_engine)
