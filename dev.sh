#!/usr/bin/env bash
# Project commands. Each command installs what is missing, configures and builds its own tree under build/.
#   ./dev.sh test             build and run every test and fuzz seed replay (normal, ASan+UBSan; TSan: threaded)
#   ./dev.sh test --quick [CTEST OPTIONS]  the normal tree without the slow tests; one test: --quick -R NAME
#   ./dev.sh demo [--new-version] [LAUNCHER OPTIONS]  cold start of the launcher against the loopback CDN
#   ./dev.sh bench            run the benchmarks (release build)
#   ./dev.sh fuzz [SECONDS]   run every fuzz target for a bounded time (clang + libFuzzer)
#   ./dev.sh format           format every C++ source as .clang-format says (the test run checks it)
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(cmake ninja-build g++ pkg-config
    libcurl4-openssl-dev libssl-dev libzip-dev libglm-dev libcpp-httplib-dev
    googletest libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev
    nginx clang-format-16)
FUZZ_PACKAGES=(clang libclang-rt-dev)
JOBS=$(nproc)

installMissing() {
    local missing=()
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
    done
    ((${#missing[@]})) || return 0
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    echo "installing: ${missing[*]}"
    "${sudo[@]}" apt-get update
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
}

# configure NAME [cmake args...]: one incremental tree per build kind. Warnings are errors in
# the trees that CI builds; the release trees of bench and fuzz meet GCC 12's optimiser-only
# false warnings and keep them as warnings.
configure() {
    local name=$1
    shift
    cmake -S . -B "build/$name" -G Ninja "$@" >/dev/null
}

build() {
    local name=$1
    shift
    cmake --build "build/$name" --parallel "$JOBS" "$@"
}

runTests() {
    local name=$1
    shift
    echo "== tests: $name"
    ctest --test-dir "build/$name" --output-on-failure --parallel "$JOBS" --timeout 300 "$@"
}

cmdTest() {
    local quick=false
    if [ "${1:-}" = "--quick" ]; then
        quick=true
        shift
    elif (($#)); then
        echo "./dev.sh test takes options for ctest only after --quick" >&2
        exit 2
    fi
    installMissing "${PACKAGES[@]}"
    configure default -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNOLT_WERROR=ON
    build default
    if $quick; then
        runTests default -LE slow "$@"
        return
    fi
    runTests default

    configure asan -DCMAKE_BUILD_TYPE=Debug -DNOLT_SANITIZE=address -DNOLT_WERROR=ON
    build asan
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1 \
        UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        runTests asan -LE nginx

    configure tsan -DCMAKE_BUILD_TYPE=Debug -DNOLT_SANITIZE=thread -DNOLT_WERROR=ON
    build tsan --target nolt_thread_tests
    TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$PWD/tests/tsan-suppressions.txt" \
        runTests tsan -L threads
}

# The demo CDN tree is written once and kept, so a second run fetches nothing; --new-version moves
# it to its next version, of which only a few files changed. The launcher's data stays too:
# remove build/default/demo-data for another cold start.
cmdDemo() {
    installMissing "${PACKAGES[@]}"
    configure default -DCMAKE_BUILD_TYPE=RelWithDebInfo
    build default
    local pack=build/default/tools/nolt-pack/nolt-pack tree=build/default/demo-cdn log=build/default/demo-cdn.log
    local treeArgs=()
    if [ "${1:-}" = "--new-version" ]; then
        treeArgs=(--new-version)
        shift
    fi
    "$pack" demo-cdn "$tree" "${treeArgs[@]}"
    # The sample package's channel names http://127.0.0.1:18080/ first.
    "$pack" serve "$tree" 18080 >"$log" 2>&1 &
    DEMO_SERVER=$!
    trap 'kill "$DEMO_SERVER" 2>/dev/null; wait "$DEMO_SERVER" 2>/dev/null || true' EXIT
    until grep -q '^serving' "$log"; do
        kill -0 "$DEMO_SERVER" 2>/dev/null || { cat "$log" >&2; return 1; }
        sleep 0.1
    done
    cat "$log"
    ./build/default/app/nolt-launcher --data build/default/demo-data --max-seconds 60 --answer yes "$@"
}

# Baselines the benchmarks compare against; nothing else uses them.
BENCH_PACKAGES=(rapidjson-dev libsimdjson-dev)

cmdBench() {
    installMissing "${PACKAGES[@]}" "${BENCH_PACKAGES[@]}"
    configure bench -DCMAKE_BUILD_TYPE=Release -DNOLT_BENCH=ON -DNOLT_WERROR=OFF
    build bench --target nolt_benchmarks
    for exe in build/bench/bench/*_bench; do
        [ -x "$exe" ] || continue
        echo "== $exe"
        "$exe" "$@"
    done
}

cmdFuzz() {
    installMissing "${PACKAGES[@]}" "${FUZZ_PACKAGES[@]}"
    local seconds=${1:-30}
    configure fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNOLT_FUZZ=ON -DNOLT_WERROR=OFF \
        -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
    build fuzz --target nolt_fuzzers
    # An input that crashes or hangs a target lands in build/fuzz/artifacts/; kept under
    # fuzz/seeds/<target>/ it is replayed by every `./dev.sh test`.
    mkdir -p build/fuzz/artifacts
    for exe in build/fuzz/fuzz/*_fuzz; do
        [ -x "$exe" ] || continue
        local name corpus
        name=$(basename "$exe" _fuzz)
        corpus="build/fuzz/corpus/$name"
        mkdir -p "$corpus"
        echo "== $exe (${seconds}s)"
        "$exe" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
            -artifact_prefix="build/fuzz/artifacts/$name-" "$corpus" "fuzz/seeds/$name"
    done
}

# .clang-format is written for clang-format 16; the test `format` checks the tree with the same program.
cmdFormat() {
    installMissing clang-format-16
    cmake -DROOT="$PWD" -DCLANG_FORMAT="$(command -v clang-format-16)" -DFIX=ON -P cmake/CheckFormat.cmake
}

case "${1:-}" in
test) shift; cmdTest "$@" ;;
demo) shift; cmdDemo "$@" ;;
bench) shift; cmdBench "$@" ;;
fuzz) shift; cmdFuzz "$@" ;;
format) shift; cmdFormat ;;
*)
    sed -n '2,7p' "$0"
    exit 2
    ;;
esac
