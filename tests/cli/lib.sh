# Shared helpers of the CLI tests: run, expect, and a closing count.
CLI="$1"
DATA="$2"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
passed=0
failed=0
ok() { passed=$((passed + 1)); }
bad() { failed=$((failed + 1)); echo "FAIL: $*"; }
# run ARGS...: sets RC, OUT, ERR
run() {
  set +e
  "$CLI" "$@" >"$WORK/out" 2>"$WORK/err"
  RC=$?
  set -e
  OUT="$(cat "$WORK/out")"
  ERR="$(cat "$WORK/err")"
}
# same A B WHY: the two files are byte for byte equal.
same() { cmp -s "$1" "$2" && ok || bad "$3"; }
# absent FILE WHAT: a failed run left no output behind.
absent() { [ ! -e "$1" ] && ok || bad "output left behind: $2"; }
expect_rc() { [ "$RC" = "$1" ] && ok || bad "$2: exit $RC, expected $1 (stderr: $ERR)"; }
finish() {
  echo "$passed passed, $failed failed"
  [ "$failed" = 0 ]
}
# seven_txt FILE: a 7 x 7 grey text image (';' separated) whose centre is 10 with the
# neighbours 20 (above), 30 (below), 40 (left), 50 (right), the rest 0.
seven_txt() {
  local r c v line
  for r in 0 1 2 3 4 5 6; do
    line=""
    for c in 0 1 2 3 4 5 6; do
      v=0
      [ $r = 3 ] && [ $c = 3 ] && v=10
      [ $r = 2 ] && [ $c = 3 ] && v=20
      [ $r = 4 ] && [ $c = 3 ] && v=30
      [ $r = 3 ] && [ $c = 2 ] && v=40
      [ $r = 3 ] && [ $c = 4 ] && v=50
      line="$line$v;$v;$v;"
    done
    printf '%s\r\n' "$line"
  done > "$1"
}
