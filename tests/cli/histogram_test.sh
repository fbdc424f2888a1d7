#!/usr/bin/env bash
# histogram, transform and generate end to end: known numbers, files with comments,
# damaged function files, bad usage.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

crlf() { printf '%s\r\n' "$@"; }

# generate: the function file's exact bytes.
run generate smooth 4 1 4; expect_rc 0 "smooth X^2"
[ "$OUT" = "$(crlf '0	0' '85	28' '170	113' '255	255')" ] && ok || bad "X^2 points: $OUT"
run generate smooth 1 1.0 4; expect_rc 0 "smooth Ln"
[ "$OUT" = "$(crlf '0	0' '85	106' '170	188' '255	255')" ] && ok || bad "Ln points: $OUT"
run generate smooth 4 2.0 16; a="$OUT"; run generate smooth 4 0.3 16
[ "$a" = "$OUT" ] && ok || bad "X^2 depends on the range"
run generate step 4 0; expect_rc 0 "step"
[ "$OUT" = "$(crlf '0	0' '0	64' '64	64' '64	128' '128	128' '128	192' '192	192' '192	255' '255	255')" ] \
  && ok || bad "step points: $OUT"
run generate lattice 4 2; expect_rc 0 "lattice"
[ "$(printf '%s\n' "$OUT" | wc -l)" = 17 ] && ok || bad "lattice has not 17 points"
[ "$(printf '%s\n' "$OUT" | sed -n 2p)" = "$(printf '0\t6\r')" ] && ok || bad "lattice second point"
for args in "smooth 4 0.15 4" "smooth 6 1 4" "smooth 4 1 5" "smooth 4 2.1 4" "smooth 4 x 4" "step 3 0" \
            "lattice 4 5" "wave 4 0" "step 4" ""; do
  run generate $args; expect_rc 2 "generate $args"
done

# histogram: counts, bars and the total of a real picture, and a grey one.
run histogram "$DATA/bmpsuite/g/rgb24.bmp"; expect_rc 0 "histogram"
[ "$(printf '%s\n' "$OUT" | wc -l)" = 257 ] && ok || bad "histogram lines"
[ "$(printf '%s\n' "$OUT" | tail -1)" = "TOTAL 8128" ] && ok || bad "total: $(printf '%s\n' "$OUT" | tail -1)"
sums="$(printf '%s\n' "$OUT" | head -256 | awk '{r+=$2; g+=$3; b+=$4; if ($5>m) m=$5; if ($8>l) l=$8} END {print r, g, b, m, l}')"
[ "$sums" = "8128 8128 8128 236 236" ] && ok || bad "column sums and tallest bars: $sums"
crlf "7;7;7;7;7;7;" "7;7;7;7;7;7;" > "$WORK/grey.txt"
run import-txt ';' "$WORK/grey.txt" "$WORK/grey.bmp"; expect_rc 0 "grey image"
run histogram "$WORK/grey.bmp"
[ "$(printf '%s\n' "$OUT" | sed -n 8p)" = "7 4 4 4 236 236 236 236" ] && ok || bad "grey level 7: $(printf '%s\n' "$OUT" | sed -n 8p)"
run histogram "$WORK/missing.bmp"; expect_rc 1 "missing image"

# transform: the falling function's known pixels; a comment and blank lines change nothing.
crlf "200;200;200;255;0;0;" "100;50;0;0;0;0;" > "$WORK/px.txt"
run import-txt ';' "$WORK/px.txt" "$WORK/px.bmp"; expect_rc 0 "pixels"
crlf '0	255' '255	0' > "$WORK/falling.fcc"
run transform "$WORK/falling.fcc" "$WORK/px.bmp" "$WORK/px-f.bmp"; expect_rc 0 "falling"
run export-txt ';' "$WORK/px-f.bmp" "$WORK/px-f.txt"
[ "$(cat "$WORK/px-f.txt")" = "$(crlf '55;55;55;187;0;0;' '255;127;0;0;0;0;')" ] && ok || bad "falling pixels: $(cat "$WORK/px-f.txt")"
crlf '// falling' '' '0	255' '  255	0  ' '' > "$WORK/commented.fcc"
run transform "$WORK/commented.fcc" "$WORK/px.bmp" "$WORK/px-c.bmp"; expect_rc 0 "commented"
same "$WORK/px-c.bmp" "$WORK/px-f.bmp" "a comment changed the result"
# A generated step function: grey 10 becomes 64.
crlf "10;10;10;" > "$WORK/ten.txt"
run import-txt ';' "$WORK/ten.txt" "$WORK/ten.bmp"
run generate step 4 0; printf '%s' "$OUT" > "$WORK/step.fcc"
run transform "$WORK/step.fcc" "$WORK/ten.bmp" "$WORK/ten-s.bmp"; expect_rc 0 "step"
run export-txt ';' "$WORK/ten-s.bmp" "$WORK/ten-s.txt"
[ "$(cat "$WORK/ten-s.txt")" = "$(crlf '64;64;64;')" ] && ok || bad "step of grey 10: $(cat "$WORK/ten-s.txt")"

# Damaged function files: exit 1 with the program's box text, no output left.
refusal() { printf 'ПРИ ЗАГРУЗКЕ ФАЙЛА ОБНАРУЖЕНЫ ОШИБКИ :\r\nОшибки входной яркости  - %s\r\nОшибки выходной яркости - %s\r\nЗАГРУЗКА ФАЙЛА ОТМЕНЕНА' "$1" "$2"; }
crlf '0	0' 'abc	7' '9	x' > "$WORK/errors.fcc"
run transform "$WORK/errors.fcc" "$WORK/px.bmp" "$WORK/never.bmp"; expect_rc 1 "errors"
[ "$ERR" = "$(refusal 1 1)" ] && ok || bad "refusal text: $ERR"
absent "$WORK/never.bmp" "errors"
: > "$WORK/empty.fcc"
run transform "$WORK/empty.fcc" "$WORK/px.bmp" "$WORK/never.bmp"; expect_rc 1 "empty"
[ "$ERR" = "$(refusal 0 0)" ] && ok || bad "empty refusal: $ERR"
head -c 3000 /dev/urandom > "$WORK/noise.fcc"; printf '\n5\tz\n' >> "$WORK/noise.fcc"
run transform "$WORK/noise.fcc" "$WORK/px.bmp" "$WORK/never.bmp"; expect_rc 1 "random bytes"
absent "$WORK/never.bmp" "random bytes"
head -c 1100000 < <(yes '1	1') > "$WORK/huge.fcc"
run transform "$WORK/huge.fcc" "$WORK/px.bmp" "$WORK/never.bmp"; expect_rc 1 "huge"
case "$ERR" in *"слишком велик"*) ok ;; *) bad "huge file message: $ERR" ;; esac
crlf '0 0' '255;255' > "$WORK/notabs.fcc"
run transform "$WORK/notabs.fcc" "$WORK/px.bmp" "$WORK/never.bmp"; expect_rc 1 "no points"
absent "$WORK/never.bmp" "no points"
run transform "$WORK/falling.fcc" "$WORK/px.bmp"; expect_rc 2 "missing OUT"

finish
