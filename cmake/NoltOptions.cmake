# Warnings and sanitizers for every target of the project.
add_compile_options(-Wall -Wextra -Wpedantic)
if(NOLT_WERROR)
    add_compile_options(-Werror)
endif()

if(NOLT_SANITIZE STREQUAL "address")
    # GCC's undefined-behaviour set leaves out float-to-int overflow; clang's fuzz build checks it.
    set(NOLT_SANITIZE_FLAGS -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all
        -fno-omit-frame-pointer)
elseif(NOLT_SANITIZE STREQUAL "thread")
    set(NOLT_SANITIZE_FLAGS -fsanitize=thread -fno-omit-frame-pointer)
elseif(NOT NOLT_SANITIZE STREQUAL "")
    message(FATAL_ERROR "NOLT_SANITIZE must be empty, address or thread, not '${NOLT_SANITIZE}'")
endif()
if(NOLT_SANITIZE_FLAGS)
    add_compile_options(${NOLT_SANITIZE_FLAGS} -O1)
    add_link_options(${NOLT_SANITIZE_FLAGS})
endif()

# The fuzz tree instruments every target for libFuzzer's coverage and checks it with ASan and
# UBSan, so a fuzz program links the project's libraries once, as every other program does; only
# the fuzz programs link libFuzzer's main.
if(NOLT_FUZZ)
    set(NOLT_FUZZ_SANITIZE_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_compile_options(-fsanitize=fuzzer-no-link ${NOLT_FUZZ_SANITIZE_FLAGS})
    add_link_options(${NOLT_FUZZ_SANITIZE_FLAGS})
endif()
