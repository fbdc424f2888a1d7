#!/usr/bin/env bash
# morph, threshold, edges and canny end to end: rows figured by hand (the reflection
# of an element that is not symmetric, the outside values, the border rule, Canny's
# stages on a step), identities between elements, and the refusals.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

# text_image FILE ROWS...: each row a list of grey values, written as B;G;R;.
text_image() {
  local f="$1" row v line
  shift
  : > "$f"
  for row in "$@"; do
    line=""
    for v in $row; do line="$line$v;$v;$v;"; done
    printf '%s\r\n' "$line" >> "$f"
  done
}
# rows_of BMP: every pixel of every row as B/G/R when the channels differ, else the grey.
rows_of() {
  "$CLI" export-txt ';' "$1" "$WORK/rows.txt" >/dev/null
  tr -d '\r' < "$WORK/rows.txt" | awk -F';' '{ s = ""; for (i = 1; i < NF; i += 3) { v = ($i == $(i+1) && $i == $(i+2)) ? $i : $i "/" $(i+1) "/" $(i+2); s = s (s == "" ? "" : " ") v } print s }' | paste -sd '|'
}
# check WANT WHAT ARGS...: runs the CLI with OUT = $WORK/o.bmp last and compares its rows;
# STAGE=... puts a word after OUT.
check() {
  local want="$1" what="$2"
  shift 2
  rm -f "$WORK/o.bmp"
  run "$@" "$WORK/o.bmp" ${STAGE:+"$STAGE"}
  if [ "$RC" != 0 ]; then bad "$what: exit $RC ($ERR)"; return; fi
  local got
  got="$(rows_of "$WORK/o.bmp")"
  [ "$got" = "$want" ] && ok || bad "$what: '$got', expected '$want'"
}
picture() { local f="$WORK/$1.bmp"; shift; text_image "$WORK/t.txt" "$@"; "$CLI" import-txt ';' "$WORK/t.txt" "$f" >/dev/null; }

picture row "50 10 40 20 30"
R="$WORK/row.bmp"
# (-1, 0) and (0, 0): erode takes in(x-1), in(x); dilate, reflected, in(x), in(x+1).
printf '1 1 0\r\n' > "$WORK/left.se"
check "50 10 10 20 20" "erode with a left pair" morph erode "$WORK/left.se" "$R"
check "50 40 40 30 30" "dilate with a left pair" morph dilate "$WORK/left.se" "$R"
# Outside counts 255 in an erosion and 0 in a dilation.
check "10 10 10 20 20" "erode rect 3 1" morph erode rect 3 1 "$R"
check "50 50 40 40 30" "dilate rect 3 1" morph dilate rect 3 1 "$R"
check "10 10 20 20 20" "open rect 3 1" morph open rect 3 1 "$R"
check "50 40 40 30 30" "close rect 3 1" morph close rect 3 1 "$R"
check "40 40 30 20 10" "gradient rect 3 1" morph gradient rect 3 1 "$R"
check "40 0 20 0 10" "tophat rect 3 1" morph tophat rect 3 1 "$R"
check "0 30 0 10 0" "blackhat rect 3 1" morph blackhat rect 3 1 "$R"
check "40 0 30 0 10" "boundary rect 3 1" morph boundary rect 3 1 "$R"
# A column element on one row reaches only outside but for its middle.
check "50 10 40 20 30" "erode rect 1 31 on one row" morph erode rect 1 31 "$R"
printf '1\n0\n0\n' > "$WORK/up.se"
check "255 255 255 255 255" "erode with only an outside cell" morph erode "$WORK/up.se" "$R"
check "0 0 0 0 0" "dilate with only an outside cell" morph dilate "$WORK/up.se" "$R"
# Each channel on its own.
printf '10;200;30;90;100;250;\r\n' > "$WORK/colour.txt"
"$CLI" import-txt ';' "$WORK/colour.txt" "$WORK/colour.bmp" >/dev/null
check "10/100/30 10/100/30" "erode per channel" morph erode rect 3 1 "$WORK/colour.bmp"

# Identities on a photograph: a grid file equal to disk 2; a rectangle as a row then a
# column; a cross as the larger of its two arms.
IMG="$DATA/bmpsuite/g/rgb24.bmp"
printf '0 0 1 0 0\n0 1 1 1 0\n1 1 1 1 1\n0 1 1 1 0\n0 0 1 0 0\n' > "$WORK/disk2.se"
run morph dilate disk 2 "$IMG" "$WORK/d1.bmp"; expect_rc 0 "dilate disk 2"
run morph dilate "$WORK/disk2.se" "$IMG" "$WORK/d2.bmp"; expect_rc 0 "dilate disk 2 from a file"
same "$WORK/d1.bmp" "$WORK/d2.bmp" "disk 2 and its grid file differ"
run morph erode rect 9 5 "$IMG" "$WORK/r1.bmp"
run morph erode rect 9 1 "$IMG" "$WORK/r2.bmp"
run morph erode rect 1 5 "$WORK/r2.bmp" "$WORK/r3.bmp"
same "$WORK/r1.bmp" "$WORK/r3.bmp" "rect 9 5 is not rect 9 1 then rect 1 5"
cmp -s "$WORK/r1.bmp" "$WORK/r2.bmp" && bad "rect 9 5 equals rect 9 1" || ok

# Thresholds on Y (for a grey pixel its grey).
check "255 0 255 0 0" "threshold 30" threshold 30 "$R"
check "255 255 255 255 255" "threshold 0" threshold 0 "$R"
check "0 0 0 0 0" "threshold 255" threshold 255 "$R"
picture two "10 10 200 200"
check "0 0 255 255" "threshold otsu" threshold otsu "$WORK/two.bmp"
# Y of 255/0/0 is trunc(sqrt(255^2 / 3)) = 147.
printf '0;0;255;0;0;0;\r\n' > "$WORK/red.txt"
"$CLI" import-txt ';' "$WORK/red.txt" "$WORK/red.bmp" >/dev/null
check "255 0" "threshold on Y below the red channel" threshold 146 "$WORK/red.bmp"
check "0 0" "threshold at Y of red" threshold 147 "$WORK/red.bmp"

# Edges, the picture's edge rows and columns clamped.
picture step "0 0 100 100"
check "0 255 255 0" "sobel of a step" edges sobel "$WORK/step.bmp"
picture ramp "0 10 20 30"
check "30 60 60 30" "prewitt of a ramp" edges prewitt "$WORK/ramp.bmp"
check "40 80 80 40" "sobel of a ramp" edges sobel "$WORK/ramp.bmp"
check "14 14 14 0" "roberts of a ramp" edges roberts "$WORK/ramp.bmp"
picture dot "123"
check "0" "sobel of one pixel" edges sobel "$WORK/dot.bmp"
check "0" "roberts of one pixel" edges roberts "$WORK/dot.bmp"

# Canny on a step three rows high: 360 on both sides, only the left one kept.
picture cstep "0 0 0 90 90 90" "0 0 0 90 90 90" "0 0 0 90 90 90"
S="$WORK/cstep.bmp"
STAGE=gradient check "0 0 255 255 0 0|0 0 255 255 0 0|0 0 255 255 0 0" "canny gradient" canny raw 100 400 "$S"
STAGE=nms check "0 0 0 0 0 0|0 0 255 0 0 0|0 0 0 0 0 0" "canny nms" canny raw 100 400 "$S"
STAGE=thresholds check "0 0 0 0 0 0|0 0 128 0 0 0|0 0 0 0 0 0" "canny thresholds, weak" canny raw 100 400 "$S"
STAGE=thresholds check "0 0 0 0 0 0|0 0 255 0 0 0|0 0 0 0 0 0" "canny thresholds, strong" canny raw 100 360 "$S"
STAGE=edges check "0 0 0 0 0 0|0 0 0 0 0 0|0 0 0 0 0 0" "canny edges without a strong pixel" canny raw 100 400 "$S"
check "0 0 0 0 0 0|0 0 255 0 0 0|0 0 0 0 0 0" "canny edges" canny raw 100 360 "$S"
# Smoothing: (sum k Y + 79) / 159 of a flat picture is the picture, so no gradient.
picture flat "77 77 77" "77 77 77" "77 77 77"
STAGE=gradient check "0 0 0|0 0 0|0 0 0" "canny smooth gradient of a flat picture" canny smooth 0 0 "$WORK/flat.bmp"
run canny smooth 20 60 "$IMG" "$WORK/c1.bmp"; expect_rc 0 "canny smooth on a photo"
run canny smooth 20 60 "$IMG" "$WORK/c2.bmp" edges
same "$WORK/c1.bmp" "$WORK/c2.bmp" "the default stage is not edges"
run canny raw 20 60 "$IMG" "$WORK/c3.bmp"
cmp -s "$WORK/c1.bmp" "$WORK/c3.bmp" && bad "smooth made no difference" || ok
run canny raw 0 100000 "$IMG" "$WORK/c4.bmp"; expect_rc 0 "canny at the widest thresholds"

# Every thread count writes the same bytes, on a picture large enough to be split.
le32() { printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)) $(($1 >> 16 & 255)) $(($1 >> 24 & 255)); }
W=601; H=500; ROW=$(((W * 3 + 3) / 4 * 4)); SIZE=$((ROW * H))
{
  printf "BM$(le32 $((54 + SIZE)))\\x00\\x00\\x00\\x00$(le32 54)"
  printf "$(le32 40)$(le32 $W)$(le32 $H)\\x01\\x00\\x18\\x00$(le32 0)$(le32 $SIZE)$(le32 2835)$(le32 2835)$(le32 0)$(le32 0)"
  head -c $SIZE /dev/urandom
} >"$WORK/noise.bmp"
for c in "morph erode rect 31 3" "morph dilate disk 7" "morph tophat $WORK/left.se" "threshold otsu" "edges sobel" \
         "canny smooth 20 60"; do
  for t in 1 2 3 8; do
    # shellcheck disable=SC2086
    run --threads $t $c "$WORK/noise.bmp" "$WORK/t$t.bmp"; expect_rc 0 "--threads $t $c"
  done
  for t in 2 3 8; do same "$WORK/t1.bmp" "$WORK/t$t.bmp" "$c: $t threads differ from one"; done
done

# Refusals: usage errors (exit 2) and failures (exit 1) leave nothing behind.
N="$WORK/never.bmp"
usage_errors=(
  "morph" "morph erode rect 3 3 $R" "morph erode rect 3 $R $N" "morph erode rect 3 3 $R $N extra"
  "morph thin rect 3 3 $R $N" "morph Erode rect 3 3 $R $N" "morph erode rect 2 3 $R $N" "morph erode rect 3 0 $R $N"
  "morph erode rect 33 3 $R $N" "morph erode rect 3 -1 $R $N" "morph erode rect 3 x $R $N" "morph erode rect 3.0 3 $R $N"
  "morph dilate cross 0 $R $N" "morph dilate cross 16 $R $N" "morph dilate disk 0 $R $N" "morph dilate disk 16 $R $N"
  "morph dilate disk $R $N" "morph erode $WORK/left.se $R" "morph erode rect 3 3 $R $WORK/o.gif"
  "threshold 256 $R $N" "threshold -1 $R $N" "threshold x $R $N" "threshold Otsu $R $N" "threshold 3 $R"
  "threshold 3 $R $N extra" "edges canny $R $N" "edges Sobel $R $N" "edges sobel $R" "edges sobel $R $N x"
  "canny raw 10 20 $R" "canny fine 10 20 $R $N" "canny raw 30 20 $R $N" "canny raw 10 100001 $R $N"
  "canny raw -1 20 $R $N" "canny raw 10 2.5 $R $N" "canny raw 10 20 $R $N final" "canny raw 10 20 $R $N edges x"
)
for full in "${usage_errors[@]}"; do
  # shellcheck disable=SC2086
  run $full; expect_rc 2 "$full"
  absent "$N" "$full"
  rm -f "$N"
done
printf '1 1\n' > "$WORK/even.se"
printf '0 0 0\n' > "$WORK/none.se"
printf '1 2 1\n' > "$WORK/two.se"
printf 'not a picture' > "$WORK/broken.bmp"
picture one "99 99" "99 99"
failures=(
  "morph erode $WORK/missing.se $R $N" "morph erode $WORK/even.se $R $N" "morph erode $WORK/none.se $R $N"
  "morph erode $WORK/two.se $R $N" "morph erode rect 3 3 $WORK/missing.bmp $N" "morph erode rect 3 3 $WORK/broken.bmp $N"
  "threshold otsu $WORK/one.bmp $N" "threshold 3 $WORK/missing.bmp $N" "edges sobel $WORK/broken.bmp $N"
  "canny raw 1 2 $WORK/missing.bmp $N"
)
for full in "${failures[@]}"; do
  # shellcheck disable=SC2086
  run $full; expect_rc 1 "$full"
  [ -n "$ERR" ] && ok || bad "no message: $full"
  absent "$N" "$full"
  rm -f "$N"
done
# The Otsu refusal is the histogram window's own text.
run threshold otsu "$WORK/one.bmp" "$N"
case "$ERR" in *Оцу*) ok ;; *) bad "otsu refusal: $ERR" ;; esac

finish
