#!/usr/bin/env bash
# noise, rank, mean and adaptive-median end to end: exact bytes on a three-pixel
# picture worked out by hand, the same bytes at any thread count, and the refusals.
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
# grey_row FILE ROW: the first channel of each pixel of text row ROW (from 1).
grey_row() { sed -n "${2}p" "$1" | tr -d '\r' | awk -F';' '{ s = ""; for (i = 1; i < NF; i += 3) s = s (s == "" ? "" : " ") $i; print s }'; }
# expect_row EXPECTED ARGS...: runs the subcommand on the picture 0 100 255 and
# compares its one row.
expect_row() {
  local expected="$1"
  shift
  rm -f "$WORK/r.bmp"
  run "$@" "$WORK/row.bmp" "$WORK/r.bmp"
  expect_rc 0 "$*"
  run export-txt ';' "$WORK/r.bmp" "$WORK/r.txt"
  local got
  got="$(grey_row "$WORK/r.txt" 1)"
  [ "$got" = "$expected" ] && ok || bad "$*: $got, expected $expected"
}

# One row 0 100 255: every window is its row's three columns (the ends repeated)
# taken three times, e.g. 0 0 100 at the left end.
text_image "$WORK/row.txt" "0 100 255"
run import-txt ';' "$WORK/row.txt" "$WORK/row.bmp"; expect_rc 0 "import the row"
expect_row "0 100 255" rank median 3
expect_row "0 100 255" rank median 15
expect_row "0 0 100" rank min 3
expect_row "100 255 255" rank max 3
expect_row "0 0 0" rank min 5
# (min + max + 1) / 2: 101 / 2, 256 / 2, 356 / 2.
expect_row "50 128 178" rank midpoint 3
# D = 8 leaves only the middle; D = 2 drops the least and the greatest: at the left
# six 0 and three 100 leave 200 / 7, halves up 29; then 810 / 7 and 1475 / 7.
expect_row "0 100 255" rank alphatrim 3 8
expect_row "29 116 211" rank alphatrim 3 2
# 300, 1065 and 1830 over nine, halves up.
expect_row "33 118 203" mean arithmetic 3
# A 0 in the window gives 0; at the right 100^(1/3) 255^(2/3) = 186.6.
expect_row "0 0 187" mean geometric 3
expect_row "0 0 168" mean harmonic 3
# Q = 1: sum v^2 / sum v, 225075 / 1065 = 211.3 in the middle. Q = -1 leaves the
# zeros out: 6 / (3 (1/100 + 1/255)) = 143.7.
expect_row "100 211 230" mean contraharmonic 3 1
expect_row "100 144 168" mean contraharmonic 3 -1
expect_row "100 144 168" mean contraharmonic 3 -1.0
# Left: 0 0 100 has zmin = zmed, so past SMAX 3 its zmed 0; middle: 0 < 100 < 255
# and the pixel itself lies strictly inside; right: zmed = zmax, zmed 255.
expect_row "0 100 255" adaptive-median 3
# SplitMix64 from seed 0 draws 0.8833..., 0.4290..., 0.6616...: 100 u added.
expect_row "88 143 255" noise uniform 0 100 0
expect_row "88 143 255" noise uniform +0 100.0 0
expect_row "5 105 255" noise uniform 5 5 12345
expect_row "0 100 255" noise gauss 0 0 18446744073709551615
# Seed 3 draws 0.113, 0.700, 0.613: pepper below 0.3, salt below 0.75.
expect_row "0 255 255" noise impulse 0.3 0.45 3
expect_row "0 0 0" noise impulse 1 0 3
expect_row "255 255 255" noise impulse 0 1 3

# A photograph: every subcommand gives the same bytes on one thread and on three.
IMG="$DATA/bmpsuite/g/rgb24.bmp"   # 127 x 64
commands=(
  "noise gauss 0 20 7" "noise rayleigh 0 800 7" "noise exponential 0.05 7" "noise gamma 0.1 3 7"
  "rank median 3" "rank median 5" "rank median 9" "rank min 15" "rank max 7" "rank midpoint 5"
  "rank alphatrim 5 6" "mean arithmetic 7" "mean geometric 3" "mean harmonic 5" "mean contraharmonic 3 1.5"
  "adaptive-median 7")
for c in "${commands[@]}"; do
  run --threads 1 $c "$IMG" "$WORK/t1.bmp"; expect_rc 0 "$c, one thread"
  LUMIVEX_THREADS=3 run $c "$IMG" "$WORK/t3.bmp"; expect_rc 0 "$c, three threads"
  same "$WORK/t1.bmp" "$WORK/t3.bmp" "$c: other bytes on three threads"
done
run noise gauss 0 20 7 "$IMG" "$WORK/n7.png"; expect_rc 0 "noise to png"
run noise gauss 0 20 8 "$IMG" "$WORK/n8.png"; expect_rc 0 "noise, another seed"
cmp -s "$WORK/n7.png" "$WORK/n8.png" && bad "another seed gave the same noise" || ok
# Salt and pepper, then a median: most of the error goes (the rest is the median's
# own rounding of the test picture's sharp corners).
run noise impulse 0.05 0.05 1 "$IMG" "$WORK/sp.bmp"; expect_rc 0 "salt and pepper"
run rank median 3 "$WORK/sp.bmp" "$WORK/spm.bmp"; expect_rc 0 "median of salt and pepper"
run compare "$IMG" "$WORK/sp.bmp"; noisy=$(awk '$1 == "MSE" { print $2 }' <<<"$OUT")
run compare "$IMG" "$WORK/spm.bmp"; cleaned=$(awk '$1 == "MSE" { print $2 }' <<<"$OUT")
awk -v a="$noisy" -v b="$cleaned" 'BEGIN { exit !(b > 0 && b * 4 < a) }' && ok || bad "median left MSE $cleaned of $noisy"

# Usage errors (exit 2) leave nothing behind.
N="$WORK/never.bmp"
usage_errors=(
  "noise" "noise pink 1 2 3 $IMG $N" "noise gauss 0 20 $IMG $N" "noise gauss 0 20 1 2 $IMG $N"
  "noise gauss 0 -1 1 $IMG $N" "noise gauss 1e3 1 1 $IMG $N" "noise gauss 0 1,5 1 $IMG $N" "noise gauss 0 .5 1 $IMG $N"
  "noise gauss 0 5. 1 $IMG $N" "noise gauss 1000000001 1 1 $IMG $N" "noise gauss nan 1 1 $IMG $N"
  "noise gauss 0 1 -1 $IMG $N" "noise gauss 0 1 18446744073709551616 $IMG $N" "noise gauss 0 1 1.0 $IMG $N"
  "noise uniform 5 4 1 $IMG $N" "noise rayleigh 0 -1 1 $IMG $N" "noise exponential 0 1 $IMG $N"
  "noise exponential 1 2 1 $IMG $N" "noise gamma 1 0 1 $IMG $N" "noise gamma 1 17 1 $IMG $N"
  "noise gamma 1 2.5 1 $IMG $N" "noise gamma 0 2 1 $IMG $N" "noise impulse 0.6 0.5 1 $IMG $N"
  "noise impulse -0.1 0.5 1 $IMG $N"
  "rank median 4 $IMG $N" "rank median 1 $IMG $N" "rank median 17 $IMG $N" "rank median 3.0 $IMG $N"
  "rank mode 3 $IMG $N" "rank median 3 $IMG" "rank alphatrim 3 $IMG $N" "rank alphatrim 3 3 $IMG $N"
  "rank alphatrim 3 10 $IMG $N" "rank alphatrim 3 -2 $IMG $N" "rank min 3 2 $IMG $N"
  "mean arithmetic 2 $IMG $N" "mean median 3 $IMG $N" "mean contraharmonic 3 $IMG $N"
  "mean contraharmonic 3 10.5 $IMG $N" "mean contraharmonic 3 -11 $IMG $N" "mean geometric 3 1 $IMG $N"
  "adaptive-median 2 $IMG $N" "adaptive-median 17 $IMG $N" "adaptive-median 7 $IMG" "adaptive-median x $IMG $N"
  "rank median 3 $IMG $WORK/never.xyz")
for full in "${usage_errors[@]}"; do
  run $full; expect_rc 2 "$full"
  absent "$N" "$full"
done
absent "$WORK/never.xyz" "unknown extension"
# Failures (exit 1): a missing or broken picture.
printf 'not a picture' > "$WORK/broken.bmp"
for c in "noise gauss 0 20 1" "rank median 3" "rank alphatrim 3 2" "mean harmonic 3" "mean contraharmonic 3 2" "adaptive-median 5"; do
  run $c "$WORK/missing.bmp" "$N"; expect_rc 1 "$c on a missing picture"
  absent "$N" "$c on a missing picture"
  run $c "$WORK/broken.bmp" "$N"; expect_rc 1 "$c on a broken picture"
  absent "$N" "$c on a broken picture"
done

finish
