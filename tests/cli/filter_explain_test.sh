#!/usr/bin/env bash
# filter-explain end to end: the lines of each rule, the bytes filter writes, refusals.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

IMG="$DATA/bmpsuite/g/rgb24.bmp"   # 127 x 64
kernel() { local f="$1"; shift; printf '%s %s %s %s %s %s %s\n' "$@" > "$f"; }
# field WORD: the words after WORD on its line of OUT
field() { printf '%s\n' "$OUT" | sed -n "s/^$1 //p"; }

# A 7 x 7 image (text image, then converted) whose centre is 10 with neighbours 20,
# 30, 40, 50: the narrow smoothing gives 160 / 6.
seven_txt "$WORK/seven.txt"
run import-txt ';' "$WORK/seven.txt" "$WORK/seven.bmp"; expect_rc 0 "import the 7 x 7 image"
run filter-explain L3 sum "$WORK/seven.bmp" 3 3; expect_rc 0 "explain the centre"
[ "$(printf '%s\n' "$OUT" | head -2 | tr '\n' '|')" = "PIXEL 3 3|RULE interior|" ] && ok || bad "interior head: $OUT"
[ "$(field SUM)" = "160 160 160" ] && ok || bad "sum: $(field SUM)"
[ "$(field DIVIDED)" = "26.666667 26.666667 26.666667" ] && ok || bad "divided: $(field DIVIDED)"
[ "$(field CORRECTION)" = "none" ] && ok || bad "correction: $(field CORRECTION)"
[ "$(field RESULT)" = "26 26 26" ] && ok || bad "result: $(field RESULT)"
src_g="$(field SOURCE-G)"
[ "$(echo $src_g | wc -w)" = 49 ] && ok || bad "49 source values: $src_g"
[ "$(echo $src_g | cut -d' ' -f25)" = 10 ] && ok || bad "centre source: $src_g"
# Products: the centre 2 x 10, the right neighbour 1 x 50, a zero coefficient 0.
prod="$(field PRODUCTS-R)"
[ "$(echo $prod | cut -d' ' -f25,26,1)" = "0 20 50" ] && ok || bad "products: $prod"
[ "$(printf '%s\n' "$OUT" | cut -d' ' -f1 | tr '\n' ' ')" = \
  "PIXEL RULE SOURCE-B SOURCE-G SOURCE-R PRODUCTS-B PRODUCTS-G PRODUCTS-R SUM DIVIDED CORRECTION CORRECTED RESULT " ] \
  && ok || bad "interior lines: $OUT"

# Border: the frame with scale 4 is the source x 6 / 4; a zero source gives 0.000000,
# never -0.000000.
run filter-explain L3 4 "$WORK/seven.bmp" 0 0; expect_rc 0 "explain a corner"
[ "$(printf '%s\n' "$OUT" | cut -d' ' -f1 | tr '\n' ' ')" = "PIXEL RULE FACTOR SOURCE DIVIDED CORRECTION CORRECTED RESULT " ] \
  && ok || bad "border lines: $OUT"
[ "$(field RULE)" = border ] && ok || bad "rule: $(field RULE)"
[ "$(field FACTOR)" = 1.500000 ] && ok || bad "factor: $(field FACTOR)"
[ "$(field DIVIDED)" = "0.000000 0.000000 0.000000" ] && ok || bad "divided: $(field DIVIDED)"
# A kernel sum below 1: the frame is black, three lines only.
kernel "$WORK/neg.txt" 0 0 0 0 0 0 0  0 0 0 0 0 0 0  0 0 0 0 0 0 0  0 0 -1 1 -1 0 0  0 0 0 0 0 0 0  0 0 0 0 0 0 0  0 0 0 0 0 0 0
run filter-explain "$WORK/neg.txt" 1 "$IMG" 63 126; expect_rc 0 "explain a black frame pixel"
[ "$OUT" = "$(printf 'PIXEL 63 126\nRULE black-border\nRESULT 0 0 0')" ] && ok || bad "black border: $OUT"
# -1 1 -1 makes negative sums wherever the image is not dark.
run filter-explain "$WORK/neg.txt" 1 "$IMG" 30 60; expect_rc 0 "explain a corrected pixel"
case "$(field CORRECTION)" in below|none) ok ;; *) bad "correction: $(field CORRECTION)" ;; esac

run filter H1 7 "$IMG" "$WORK/h1.bmp"; expect_rc 0 "filter H1 with a small scale"
seen_above=0
for rc in "0 0" "2 5" "3 3" "10 20" "31 64" "60 123" "63 126"; do
  set -- $rc
  run filter-explain H1 7 "$IMG" $1 $2; expect_rc 0 "explain $1 $2"
  [ "$(field CORRECTION)" = above ] && seen_above=1
  got="$(field RESULT)"
  # The bytes filter wrote at that pixel, through the identity kernel's border rule.
  kernel "$WORK/id1.txt" 0 0 0 0 0 0 0  0 0 0 0 0 0 0  0 0 0 0 0 0 0  0 0 0 1 0 0 0  0 0 0 0 0 0 0  0 0 0 0 0 0 0  0 0 0 0 0 0 0
  run filter-explain "$WORK/id1.txt" 1 "$WORK/h1.bmp" $1 $2; expect_rc 0 "identity at $1 $2"
  [ "$(field RESULT)" = "$got" ] && ok || bad "at $1 $2 explain says $got, filter wrote $(field RESULT)"
done
[ $seen_above = 1 ] && ok || bad "H1 with scale 7 corrected nothing"

# Refusals.
run filter-explain L3 sum "$IMG" 64 0; expect_rc 1 "row past the image"
[ -n "$ERR" ] && ok || bad "no message for a row past the image"
run filter-explain L3 sum "$IMG" 0 127; expect_rc 1 "column past the image"
run filter-explain L3 sum "$IMG" -1 0; expect_rc 1 "negative row"
run filter-explain L3 sum "$IMG" x 0; expect_rc 2 "row not a number"
run filter-explain L3 sum "$IMG" 0; expect_rc 2 "missing column"
run filter-explain L3 0 "$IMG" 3 3; expect_rc 1 "scale below one"
run filter-explain L3 sum "$WORK/missing.bmp" 3 3; expect_rc 1 "missing image"
finish
