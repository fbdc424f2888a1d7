#!/usr/bin/env bash
# channel and resize end to end: every component of ten colours worked by hand, a row
# widened and narrowed by each method, the identities, and the refusals.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

# colour_row FILE "R,G,B" ...: a one-row text image of those pixels (stored B;G;R;).
colour_row() {
  local f="$1" px line="" r g b
  shift
  for px in "$@"; do
    IFS=, read -r r g b <<< "$px"
    line="$line$b;$g;$r;"
  done
  printf '%s\r\n' "$line" > "$f"
}
# grey_row FILE: the values of a grey text image's first row, or "not grey" when a
# pixel's three channels differ.
grey_row() {
  sed -n 1p "$1" | tr -d '\r' | awk -F';' '{ s = ""; for (i = 1; i < NF; i += 3) {
    if ($i != $(i + 1) || $i != $(i + 2)) { print "not grey"; exit }
    s = s (s == "" ? "" : " ") $i } print s }'
}

# Red, yellow, green, cyan, blue, magenta: the hue's sector boundaries at 0, 60, ...,
# 300 degrees; then a grey, black (V = 0), a dull red whose saturation is 127.5 (halves
# up) and a red 0.7 degrees short of 360 (255.5 less a little).
colour_row "$WORK/colours.txt" 255,0,0 255,255,0 0,255,0 0,255,255 0,0,255 255,0,255 128,128,128 0,0,0 100,50,50 255,0,3
run import-txt ';' "$WORK/colours.txt" "$WORK/colours.bmp"; expect_rc 0 "import colours"
declare -A want=(
  [R]="255 255 0 0 0 255 128 0 100 255"
  [G]="0 255 255 255 0 0 128 0 50 0"
  [B]="0 0 0 255 255 255 128 0 50 3"
  [Y]="147 208 147 208 147 208 128 0 70 147"
  [L]="76 226 150 179 29 105 128 0 65 77"
  [CB]="85 1 44 171 255 212 128 128 120 86"
  [CR]="255 149 21 1 107 235 128 128 153 255"
  [V]="255 255 255 255 255 255 128 0 100 255"
  [S]="255 255 255 255 255 255 0 0 128 255"
  [H]="0 43 85 128 171 213 0 0 0 255"
)
for name in R G B Y L CB CR V S H; do
  run channel "$name" "$WORK/colours.bmp" "$WORK/c-$name.bmp"; expect_rc 0 "channel $name"
  run export-txt ';' "$WORK/c-$name.bmp" "$WORK/c-$name.txt"
  got="$(grey_row "$WORK/c-$name.txt")"
  [ "$got" = "${want[$name]}" ] && ok || bad "channel $name: '$got', expected '${want[$name]}'"
done
# A hue of 359.76 degrees rounds to 256 and wraps to 0.
colour_row "$WORK/wrap.txt" 255,0,1
run import-txt ';' "$WORK/wrap.txt" "$WORK/wrap.bmp"
run channel H "$WORK/wrap.bmp" "$WORK/wrap-h.bmp"; expect_rc 0 "channel H near 360 degrees"
run export-txt ';' "$WORK/wrap-h.bmp" "$WORK/wrap-h.txt"
[ "$(grey_row "$WORK/wrap-h.txt")" = 0 ] && ok || bad "hue of 359.76 degrees did not wrap to 0"

# The grey row 0 100 widened to 4: source positions -0.25, 0.25, 0.75, 1.25. Bicubic
# rings: -7.03 is held to 0, and 107.03 overshoots the edge.
colour_row "$WORK/two.txt" 0,0,0 100,100,100
run import-txt ';' "$WORK/two.txt" "$WORK/two.bmp"
declare -A widened=([nearest]="0 0 100 100" [bilinear]="0 25 75 100" [bicubic]="0 20 80 107")
# The row 0 42 80 102 narrowed to 2: positions 0.5 and 2.5.
colour_row "$WORK/four.txt" 0,0,0 42,42,42 80,80,80 102,102,102
run import-txt ';' "$WORK/four.txt" "$WORK/four.bmp"
declare -A narrowed=([nearest]="42 102" [bilinear]="21 91" [bicubic]="19 93")
for m in nearest bilinear bicubic; do
  run resize 4 1 "$m" "$WORK/two.bmp" "$WORK/w-$m.bmp"; expect_rc 0 "resize up $m"
  run export-txt ';' "$WORK/w-$m.bmp" "$WORK/w-$m.txt"
  got="$(grey_row "$WORK/w-$m.txt")"
  [ "$got" = "${widened[$m]}" ] && ok || bad "resize 0 100 to 4 by $m: '$got', expected '${widened[$m]}'"
  run resize 2 1 "$m" "$WORK/four.bmp" "$WORK/n-$m.bmp"; expect_rc 0 "resize down $m"
  run export-txt ';' "$WORK/n-$m.bmp" "$WORK/n-$m.txt"
  got="$(grey_row "$WORK/n-$m.txt")"
  [ "$got" = "${narrowed[$m]}" ] && ok || bad "resize 0 42 80 102 to 2 by $m: '$got', expected '${narrowed[$m]}'"
done

# A photograph: its size, the same size as the identity, any thread count the same bytes.
IMG="$DATA/bmpsuite/g/rgb24.bmp"   # 127 x 64
run convert "$IMG" "$WORK/orig.bmp"
for m in nearest bilinear bicubic; do
  run resize 127 64 "$m" "$IMG" "$WORK/same-$m.bmp"; expect_rc 0 "resize to the same size by $m"
  same "$WORK/same-$m.bmp" "$WORK/orig.bmp" "resize to the same size by $m changed the picture"
  run resize 200 31 "$m" "$IMG" "$WORK/p-$m.png"; expect_rc 0 "resize $m to png"
  run info "$WORK/p-$m.png"; [ "$OUT" = "200 31 pf24bit" ] && ok || bad "resize $m size: $OUT"
  run --threads 1 resize 301 97 "$m" "$IMG" "$WORK/t1-$m.bmp"
  run --threads 3 resize 301 97 "$m" "$IMG" "$WORK/t3-$m.bmp"; expect_rc 0 "resize $m on 3 threads"
  same "$WORK/t1-$m.bmp" "$WORK/t3-$m.bmp" "resize $m differs between 1 and 3 threads"
done
run resize 1 1 nearest "$IMG" "$WORK/one.bmp"; expect_rc 0 "resize to one pixel"
run info "$WORK/one.bmp"; [ "$OUT" = "1 1 pf24bit" ] && ok || bad "one pixel: $OUT"
# The value of a grey picture is that grey.
run channel V "$WORK/c-R.bmp" "$WORK/v-of-grey.bmp"; expect_rc 0 "channel of a grey picture"
same "$WORK/v-of-grey.bmp" "$WORK/c-R.bmp" "V of a grey picture is not the picture"

# Refusals: usage errors (exit 2) and failures (exit 1) leave nothing behind.
N="$WORK/never.bmp"
usage_errors=(
  "channel H $IMG" "channel H $IMG $N extra" "channel h $IMG $N" "channel Cb $IMG $N" "channel HSV $IMG $N"
  "channel '' $IMG $N" "channel H $IMG $WORK/never.xyz"
  "resize 4 4 bicubic $IMG" "resize 4 bicubic $IMG $N" "resize 0 4 nearest $IMG $N" "resize 4 0 nearest $IMG $N"
  "resize 10923 4 nearest $IMG $N" "resize 4 65537 nearest $IMG $N" "resize -4 4 nearest $IMG $N"
  "resize 2.5 4 nearest $IMG $N" "resize abc 4 nearest $IMG $N" "resize 4 4 cubic $IMG $N"
  "resize 4 4 Bilinear $IMG $N" "resize 4 4 bicubic $IMG $WORK/never")
for full in "${usage_errors[@]}"; do
  eval "run $full"; expect_rc 2 "$full"
  absent "$N" "$full"
  absent "$WORK/never.xyz" "$full"
done
run resize 10922 4 nearest "$IMG" "$WORK/wide.bmp"; expect_rc 0 "the widest resize"
run channel H "$WORK/missing.bmp" "$N"; expect_rc 1 "channel of a missing input"
absent "$N" "channel of a missing input"
printf 'not a picture' > "$WORK/broken.bmp"
run resize 4 4 bilinear "$WORK/broken.bmp" "$N"; expect_rc 1 "resize of a broken input"
absent "$N" "resize of a broken input"

finish
