#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer, UndefinedBehaviorSanitizer)
# into build-fuzz/ and runs them one after another, each for the given time.
#
# Usage: fuzz.sh [-t SECONDS] [-n NICENESS] [all | bmp | jpeg | png | tiff | pnm | gif | webp | text | fdb | fcc]...
#   -t  seconds per target (default 20)
#   -n  run the targets at this niceness (default 0)
# Prints per target: runs, seconds, findings, and the runs of every earlier campaign
# on this machine added up. Exit status 1 when anything was found.
#
# Each target starts from a seed corpus of ../shared/testdata, the BMP fixtures of
# tests/io/data and the small files of fuzz/seeds; what it learns is kept in
# build-fuzz/corpus/<target>/, what it finds in build-fuzz/findings/<target>/
# (crash-*, timeout-*, oom-*, leak-*, with the log beside it in build-fuzz/logs/).
# Reproduce a finding with: build-fuzz/fuzz/fuzz_<target> FILE
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
testdata="$root/../shared/testdata"
build="$root/build-fuzz"
all=(bmp jpeg png tiff pnm gif webp text fdb fcc)

seconds=20
niceness=0
usage() { sed -n '5,9p' "$0" | sed 's/^# \{0,1\}//' >&2; exit 2; }
while getopts "t:n:h" opt; do
  case $opt in
    t) seconds=$OPTARG ;;
    n) niceness=$OPTARG ;;
    *) usage ;;
  esac
done
shift $((OPTIND - 1))
[[ $seconds =~ ^[1-9][0-9]*$ ]] || usage
targets=()
for t in "${@:-all}"; do
  case $t in
    all) targets+=("${all[@]}") ;;
    bmp | jpeg | png | tiff | pnm | gif | webp | text | fdb | fcc) targets+=("$t") ;;
    *) echo "fuzz.sh: no target named '$t'" >&2; usage ;;
  esac
done

bash "$root/scripts/deps.sh" clang-14 libclang-rt-14-dev
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
  -DLUMIVEX_FUZZ=ON -DLUMIVEX_TESTS=OFF -DLUMIVEX_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target "${targets[@]/#/fuzz_}"

# The seeds are copied afresh each time, so a changed fixture is picked up; each
# source keeps its own folder, as names repeat between them (libFuzzer reads folders
# recursively).
seed() {
  local dir="$build/seeds/$1" n=0 src
  rm -rf "$dir"
  case $1 in
    bmp) set -- "$testdata"/bmpsuite/{g,q,b,x} "$testdata"/jpeg/*.bmp "$root"/tests/io/data/* "$root"/fuzz/seeds/bmp ;;
    jpeg) set -- "$testdata"/jpeg/*.jpg "$root"/fuzz/seeds/jpeg ;;
    png) set -- "$root"/tests/cli/data/*.png ;;
    tiff | gif) set -- "$root"/fuzz/seeds/$1 ;;
    pnm) set -- "$testdata"/jpeg/*.ppm "$root"/fuzz/seeds/pnm ;;
    webp) set -- "$root"/tests/cli/data/webp "$root"/fuzz/seeds/webp ;;
    text) set -- "$root"/fuzz/seeds/text ;;
    fdb) set -- "$root"/fuzz/seeds/fdb ;;
    fcc) set -- "$root"/fuzz/seeds/fcc ;;
  esac
  for src in "$@"; do
    n=$((n + 1))
    mkdir -p "$dir/$n"
    if [ -d "$src" ]; then cp "$src"/* "$dir/$n/"; else cp "$src" "$dir/$n/"; fi
  done
}

history="$build/history.tsv"
found_any=0
mkdir -p "$build/logs"
for t in "${targets[@]}"; do
  seed "$t"
  corpus="$build/corpus/$t" findings="$build/findings/$t"
  mkdir -p "$corpus" "$findings"
  log="$build/logs/$t-$(date +%Y%m%d-%H%M%S).log"
  before=$(find "$findings" -type f | wc -l)
  start=$(date +%s)
  # libFuzzer stops at the first finding; its status says nothing more than the count does.
  nice -n "$niceness" "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len=16384 -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" "$build/seeds/$t" >"$log" 2>&1 || true
  elapsed=$(($(date +%s) - start))
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  runs=${runs:-0}
  found=$(($(find "$findings" -type f | wc -l) - before))
  printf '%s\t%s\t%s\t%s\n' "$t" "$runs" "$elapsed" "$found" >>"$history"
  total=$(awk -F'\t' -v t="$t" '$1 == t { s += $2 } END { print s + 0 }' "$history")
  printf '%-5s runs %10s   seconds %5s   findings %s   (all campaigns here: %s runs)\n' "$t" "$runs" "$elapsed" "$found" "$total"
  if [ "$found" -gt 0 ] || [ "$runs" -eq 0 ]; then
    found_any=1
    echo "--- $log" >&2
    grep -E 'ERROR|SUMMARY|runtime error|Test unit written|^    #[0-9]' "$log" | head -n 40 >&2 || tail -n 40 "$log" >&2
  fi
done
exit "$found_any"
