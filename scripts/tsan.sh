#!/usr/bin/env bash
# Builds the engine's threaded code with ThreadSanitizer (clang, LLVM's OpenMP with
# its Archer tool, which makes OpenMP's barriers and hand-offs visible to the
# sanitizer) into build-tsan/ and runs the engine, filter, histogram, frequency,
# restoration, morphology and colour tests and lumivex-cli's thread test at 2 and at
# 3 threads. Exit status 1 on any report or failed test.
#
# Left out on purpose: the window tests (Qt and QtConcurrent are not instrumented:
# their hand-offs are invisible, so the reports inside them are false) and tests
# that start lumivex-cli through QProcess (LLVM 14's sanitizer crashes in fork).
# FFTW is not instrumented either: a race inside a transform cannot be seen here.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-tsan"
llvm=/usr/lib/llvm-14/lib

bash "$root/scripts/deps.sh" clang-14 libclang-rt-14-dev libomp-14-dev

launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
# -O1 keeps the reports' stacks readable and the run fast enough for CI.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++-14 "${launcher[@]}" \
  -DCMAKE_CXX_FLAGS="-fsanitize=thread -O1 -g -fno-omit-frame-pointer" \
  -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread -DCMAKE_SHARED_LINKER_FLAGS=-fsanitize=thread \
  -DOpenMP_CXX_FLAGS=-fopenmp=libomp -DOpenMP_CXX_LIB_NAMES=omp -DOpenMP_omp_LIBRARY="$llvm/libomp.so" \
  -DLUMIVEX_BENCHMARKS=OFF >/dev/null
tests=(engine_tests filters_tests histogram_tests frequency_tests restoration_tests morphology_tests colour_tests)
cmake --build "$build" -j "$(nproc)" --target "${tests[@]}" lumivex-cli

export OMP_TOOL_LIBRARIES="$llvm/libarcher.so"
# Reports inside the uninstrumented OpenMP runtime itself are noise; the first real
# one stops the run. A report makes the process exit with 66 whatever the test says.
export TSAN_OPTIONS="ignore_noninstrumented_modules=1 halt_on_error=1 exitcode=66 second_deadlock_stack=1"
export ARCHER_OPTIONS="verbose=0"
export LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen
failed=()
logs="$build/logs"
mkdir -p "$logs"
# check NAME LOG COMMAND...: runs COMMAND into LOG; a failure or any report there
# fails NAME, with the report (or the log's end) shown.
check() {
  local name="$1" log="$2" start
  shift 2
  start=$(date +%s)
  if "$@" >"$log" 2>&1 && ! grep -q 'WARNING: ThreadSanitizer' "$log"; then
    echo "tsan: $name: passed ($(($(date +%s) - start)) s)"
  else
    echo "tsan: $name: FAILED, see $log" >&2
    grep -A 30 'WARNING: ThreadSanitizer' "$log" | head -n 60 >&2 || tail -n 30 "$log" >&2
    failed+=("$name")
  fi
}
for threads in 2 3; do
  for t in "${tests[@]}"; do
    # Every table split, however small, so that the small fixtures reach the workers.
    check "$t at $threads threads" "$logs/$t.$threads.log" \
      env LUMIVEX_THREADS=$threads LUMIVEX_TEST_SPLIT_ALL=1 "$(find "$build/tests" -name "$t" -type f -perm -u+x | head -n 1)"
  done
done
# The CLI test runs every command at 1, 2, 3 and 8 threads itself.
check "cli threads test" "$logs/cli_threads.log" \
  bash "$root/tests/cli/threads_test.sh" "$build/cli/lumivex-cli" "$root/../shared/testdata"
if [ ${#failed[@]} -gt 0 ]; then
  echo "tsan: failed: ${failed[*]}" >&2
  exit 1
fi
echo "tsan: no reports"
