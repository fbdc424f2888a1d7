#!/usr/bin/env bash
# stats, the statistical generators and compare end to end: known pictures, a real
# picture against the histogram command's counts, refusals and bad usage.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

crlf() { printf '%s\r\n' "$@"; }
T=$'\t'
# picture NAME LINE...: a text image of the lines (';' separated), as NAME.bmp.
picture() {
  local name="$1"; shift
  crlf "$@" > "$WORK/$name.txt"
  run import-txt ';' "$WORK/$name.txt" "$WORK/$name.bmp"; expect_rc 0 "picture $name"
}
picture two "50;50;50;200;200;200;" "50;50;50;200;200;200;"
picture flat "77;77;77;77;77;77;"
ramp=""; for v in $(seq 0 255); do ramp="$ramp$v;$v;$v;"; done
picture ramp "$ramp"

# stats: the two-level picture's known numbers, one tab between values.
run stats "$WORK/two.bmp"; expect_rc 0 "stats two"
want=""; for c in R G B Y; do want="$want$c${T}4${T}50${T}200${T}125.000000${T}5625.000000${T}75.000000${T}50${T}50"$'\n'; done
[ "$OUT"$'\n' = "$want" ] && ok || bad "stats of two levels: $OUT"
run stats "$WORK/ramp.bmp"
[ "$(printf '%s\n' "$OUT" | sed -n 4p)" = "Y${T}256${T}0${T}255${T}127.500000${T}5461.250000${T}73.900271${T}127${T}0" ] \
  && ok || bad "stats of the ramp: $OUT"
# A real picture: N, the means and the modes agree with the histogram command's counts.
run histogram "$DATA/bmpsuite/g/rgb24.bmp"; printf '%s\n' "$OUT" | head -256 > "$WORK/h.txt"
run stats "$DATA/bmpsuite/g/rgb24.bmp"; expect_rc 0 "stats rgb24"
[ "$(printf '%s\n' "$OUT" | wc -l)" = 4 ] && ok || bad "stats lines"
for k in 1 2 3; do
  name=$(echo R G B | cut -d' ' -f$k)
  expected="$(awk -v col=$((k + 1)) -v name=$name '{n += $col; s += $1 * $col; if ($col > m) {m = $col; mode = $1}}
     END {printf "%s\t%d\t%.6f\t%d\n", name, n, s / n, mode}' "$WORK/h.txt")"
  got="$(printf '%s\n' "$OUT" | sed -n ${k}p | awk -F'\t' '{printf "%s\t%s\t%s\t%s\n", $1, $2, $5, $9}')"
  [ "$got" = "$expected" ] && ok || bad "stats $name: $got, from the histogram: $expected"
done
run stats; expect_rc 2 "stats without IN"
run stats "$WORK/missing.bmp"; expect_rc 1 "stats of a missing file"

# generate equalize: the ramp is already flat (the identity at all 256 levels); one level
# gives the two-point identity.
run generate equalize "$WORK/ramp.bmp"; expect_rc 0 "equalize ramp"
[ "$OUT" = "$(for v in $(seq 0 255); do printf '%s\t%s\r\n' $v $v; done)" ] && ok || bad "equalized ramp"
run generate equalize "$WORK/flat.bmp"; expect_rc 0 "equalize flat"
[ "$OUT" = "$(crlf '0	0' '255	255')" ] && ok || bad "equalized flat: $OUT"
run generate equalize "$WORK/two.bmp"
[ "$(printf '%s\n' "$OUT" | sed -n '50p;51p;200p;201p' | tr -d '\r' | tr '\n\t' ' :')" = "49:0 50:0 199:0 200:255 " ] \
  && ok || bad "equalized two levels"

# generate match: to itself, the identity on its levels.
run generate match "$WORK/two.bmp" "$WORK/two.bmp"; expect_rc 0 "match"
[ "$(printf '%s\n' "$OUT" | sed -n '1p;50p;51p;200p;201p;256p' | tr -d '\r' | tr '\n\t' ' :')" = \
  "0:0 49:0 50:50 199:50 200:200 255:200 " ] && ok || bad "matched to itself"
run generate match "$WORK/ramp.bmp" "$WORK/two.bmp"
[ "$(printf '%s\n' "$OUT" | sed -n '128p;129p' | tr -d '\r' | tr '\n\t' ' :')" = "127:50 128:200 " ] \
  && ok || bad "ramp matched to two levels"
run generate match "$WORK/two.bmp"; expect_rc 2 "match without TARGET"

# generate otsu: the step at the first of the best thresholds; one level: refused.
run generate otsu "$WORK/two.bmp"; expect_rc 0 "otsu"
[ "$OUT" = "$(crlf '0	0' '50	0' '50	255' '255	255')" ] && ok || bad "otsu: $OUT"
run generate otsu "$WORK/ramp.bmp"
[ "$OUT" = "$(crlf '0	0' '127	0' '127	255' '255	255')" ] && ok || bad "otsu of the ramp: $OUT"
run generate otsu "$WORK/flat.bmp"; expect_rc 1 "otsu of one level"
[ -n "$ERR" ] && [ -z "$OUT" ] && ok || bad "otsu refusal text"

# generate stretch: the cut levels; a point equal to the one before is left out.
run generate stretch "$WORK/ramp.bmp" 10; expect_rc 0 "stretch"
[ "$OUT" = "$(crlf '0	0' '25	0' '230	255' '255	255')" ] && ok || bad "stretch 10: $OUT"
run generate stretch "$WORK/ramp.bmp" 0
[ "$OUT" = "$(crlf '0	0' '255	255')" ] && ok || bad "stretch 0: $OUT"
run generate stretch "$WORK/flat.bmp" 0; expect_rc 1 "stretch of one level"
for p in 50 -1 x 1.5 ""; do
  run generate stretch "$WORK/ramp.bmp" "$p"; expect_rc 2 "stretch P=$p"
done
run generate wave "$WORK/ramp.bmp"; expect_rc 2 "unknown generator"

# The equalising function applied: the two-level picture becomes black and all but
# white (255 / 200 x 200 falls a hair short of 255 in double precision and truncates).
run generate equalize "$WORK/two.bmp"; printf '%s' "$OUT" > "$WORK/eq.fcc"
run transform "$WORK/eq.fcc" "$WORK/two.bmp" "$WORK/two-eq.bmp"; expect_rc 0 "apply equalize"
run export-txt ';' "$WORK/two-eq.bmp" "$WORK/two-eq.txt"
[ "$(cat "$WORK/two-eq.txt")" = "$(crlf '0;0;0;254;254;254;' '0;0;0;254;254;254;')" ] && ok || bad "equalized pixels"

# compare: itself; a known difference with its map; sizes that differ.
run compare "$WORK/two.bmp" "$WORK/two.bmp" "$WORK/same-diff.bmp"; expect_rc 0 "compare itself"
[ "$OUT" = "PIXELS${T}0"$'\n'"MAXDIFF${T}0"$'\n'"MSE${T}0.000000"$'\n'"PSNR${T}inf" ] && ok || bad "compare itself: $OUT"
run export-txt ';' "$WORK/same-diff.bmp" "$WORK/same-diff.txt"
[ "$(cat "$WORK/same-diff.txt")" = "$(crlf '0;0;0;0;0;0;' '0;0;0;0;0;0;')" ] && ok || bad "black map"
picture other "50;60;50;200;200;200;" "50;50;50;195;200;195;"
run compare "$WORK/two.bmp" "$WORK/other.bmp" "$WORK/diff.png"; expect_rc 0 "compare"
[ "$OUT" = "PIXELS${T}2"$'\n'"MAXDIFF${T}10"$'\n'"MSE${T}12.500000"$'\n'"PSNR${T}37.1617" ] && ok || bad "compare: $OUT"
run export-txt ';' "$WORK/diff.png" "$WORK/diff.txt"
[ "$(cat "$WORK/diff.txt")" = "$(crlf '0;255;0;0;0;0;' '0;0;0;127;0;127;')" ] && ok || bad "difference map: $(cat "$WORK/diff.txt")"
run compare "$WORK/two.bmp" "$WORK/flat.bmp" "$WORK/never.bmp"; expect_rc 1 "sizes differ"
absent "$WORK/never.bmp" "compare of different sizes"
run compare "$WORK/two.bmp"; expect_rc 2 "compare one picture"

finish
