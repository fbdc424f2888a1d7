#!/usr/bin/env bash
# Crashes lumivex-cli at every point where it changes a file: before its first
# write, rename, link or sync, before its second, and so on to the last (the shim
# kill_at.so counts them and kills the process there). After each kill the file in
# flight must be wholly the old one or wholly the new one (a base then still opens,
# and every record but the one in flight is what it was), and no other file changed.
#
# The settings file is crashed the same way while a language choice is saved.
#
# Usage: crash_test.sh LUMIVEX-CLI KILL_AT.so SAVE_LANGUAGE
# Prints each case with its number of kill points, and the total.
set -euo pipefail
CLI="$1"
SHIM="$2"
SAVER="$3"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
passed=0
failed=0
points=0
ok() { passed=$((passed + 1)); }
bad() { failed=$((failed + 1)); echo "FAIL: $*"; }
cli() { "$CLI" "$@" >/dev/null 2>&1; }

# A W x H 24-bit BMP of random bytes.
le32() { printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)) $(($1 >> 16 & 255)) $(($1 >> 24 & 255)); }
bmp() {
  local w=$1 h=$2 row size
  row=$(((w * 3 + 3) / 4 * 4)); size=$((row * h))
  printf "BM$(le32 $((54 + size)))\\x00\\x00\\x00\\x00$(le32 54)"
  printf "$(le32 40)$(le32 "$w")$(le32 "$h")\\x01\\x00\\x18\\x00$(le32 0)$(le32 $size)$(le32 2835)$(le32 2835)$(le32 0)$(le32 0)"
  head -c $size /dev/urandom
}

# The files every case starts from: a base of 40 records (more than one buffer of
# the copy's writes), record 2 deleted; pictures, and old versions of each output.
start="$WORK/start"
mkdir -p "$start"
cd "$start"
cli base create b
for i in $(seq 1 40); do cli base add b.fdb "Фильтр $i" $((i % 4)) recompute L$((i % 3 + 1)) "строка $i"; done
cli base delete b.fdb 2
cli base create empty
cli base add b.fdb "Старый" 1 recompute L1 && cp b.fdb old.fdb && cli base delete old.fdb 0
bmp 640 427 >in.bmp
bmp 31 17 >old.bmp
cli mirror V old.bmp old.png
cli mirror V old.bmp old.jpg
"$SAVER" ru  # lumivex/lumivex.ini, the settings as the program keeps them
cd "$WORK"

# case WHAT TARGET [base] -- COMMAND...: every kill point of COMMAND, run in a copy
# of start/, against the TARGET it writes. PROGRAM (lumivex-cli unless set) runs it.
case_() {
  local what="$1" target="$2" kind="$3" program="${PROGRAM:-$CLI}"
  shift 4
  rm -rf new && cp -a start new
  (cd new && "$program" "$@" >/dev/null 2>&1) || { bad "$what: the command fails without a crash"; return; }
  rm -rf count && cp -a start count
  (cd count && LD_PRELOAD="$SHIM" LUMIVEX_KILL_AT=0 LUMIVEX_KILL_COUNT="$WORK/n" "$program" "$@" >/dev/null 2>&1)
  cmp -s new/"$target" count/"$target" || bad "$what: the shim changed the result"
  local n k rc f
  n=$(cat n)
  [ "$n" -gt 0 ] && ok || bad "$what: no write point counted"
  for k in $(seq 1 "$n"); do
    rm -rf run && cp -a start run
    set +e
    # Not exec: this subshell, its stderr closed, is the one that tells of the kill.
    (cd run && LD_PRELOAD="$SHIM" LUMIVEX_KILL_AT=$k "$program" "$@" >/dev/null; exit $?) 2>/dev/null
    rc=$?
    set -e
    [ "$rc" = 137 ] && ok || bad "$what: not killed at point $k of $n (exit $rc)"
    if [ -e "start/$target" ] && cmp -s "start/$target" "run/$target"; then
      ok
    elif [ ! -e "start/$target" ] && [ ! -e "run/$target" ]; then
      ok
    elif cmp -s "new/$target" "run/$target"; then
      ok
    else
      bad "$what: killed at $k of $n, $target is neither the old file nor the new one"
    fi
    if [ "$kind" = base ] && [ -e "run/$target" ]; then
      cli base list "run/$target" all && ok || bad "$what: killed at $k of $n, $target does not open"
    fi
    # Every other file as it was; a leftover scratch file of the save is no part of
    # any file the user named.
    for f in $(cd start && find . -type f | sed 's|^\./||'); do
      [ "$f" = "$target" ] && continue
      cmp -s "start/$f" "run/$f" && ok || bad "$what: killed at $k of $n, $f changed"
    done
  done
  points=$((points + n))
  printf '%-34s %3d kill points\n' "$what" "$n"
}

case_ "base add" b.fdb base -- base add b.fdb "Новый" 2 7 H2 "a" "b"
case_ "base add-template" b.fdb base -- base add-template b.fdb 3
case_ "base add to an empty base" empty.fdb base -- base add empty.fdb "Первый" 1 recompute L2
case_ "base update" b.fdb base -- base update b.fdb 17 "Другой" 3 recompute H1 "c"
case_ "base delete" b.fdb base -- base delete b.fdb 30
case_ "base restore" b.fdb base -- base restore b.fdb 2
case_ "base save-as a new file" copy.fdb base -- base save-as b.fdb copy.fdb
case_ "base save-as over a file" old.fdb base -- base save-as b.fdb old.fdb
case_ "picture to a new BMP" out.bmp picture -- mirror H in.bmp out.bmp
case_ "picture over a BMP" old.bmp picture -- mirror H in.bmp old.bmp
case_ "picture over a PNG" old.png picture -- rotate90 + in.bmp old.png
case_ "picture over a JPEG" old.jpg picture -- filter L1 1 in.bmp old.jpg
PROGRAM="$SAVER" case_ "settings: a language chosen" lumivex/lumivex.ini settings -- en
echo "$points kill points; $passed passed, $failed failed"
[ "$failed" = 0 ]
