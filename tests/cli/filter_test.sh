#!/usr/bin/env bash
# filter end to end: presets, kernel files, the exact numbers of the engine, refusals.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

IMG="$DATA/bmpsuite/g/rgb24.bmp"   # 127 x 64
run convert "$IMG" "$WORK/orig.bmp"; expect_rc 0 "convert"
# kernel FILE V...: 49 numbers, seven to a line
kernel() { local f="$1"; shift; printf '%s %s %s %s %s %s %s\n' "$@" > "$f"; }

# The identity kernel of 100 reproduces the image, frame included.
kernel "$WORK/id.txt" 0 0 0 0 0 0 0  0 0 0 0 0 0 0  0 0 0 0 0 0 0  0 0 0 100 0 0 0  0 0 0 0 0 0 0  0 0 0 0 0 0 0  0 0 0 0 0 0 0
run filter "$WORK/id.txt" sum "$IMG" "$WORK/id.bmp"; expect_rc 0 "identity kernel"
same "$WORK/id.bmp" "$WORK/orig.bmp" "identity kernel changed the image"

# Presets by name are the same kernels as written out in a file; every preset runs.
kernel "$WORK/h2.txt" 0 0 0 0 0 0 0  0 0 0 -1 0 0 0  0 0 -1 -2 -1 0 0  0 -1 -2 32 -2 -1 0  0 0 -1 -2 -1 0 0  0 0 0 -1 0 0 0  0 0 0 0 0 0 0
run filter H2 sum "$IMG" "$WORK/h2-name.bmp"; expect_rc 0 "H2 by name"
run filter "$WORK/h2.txt" 16 "$IMG" "$WORK/h2-file.bmp"; expect_rc 0 "H2 from a file"
same "$WORK/h2-name.bmp" "$WORK/h2-file.bmp" "H2 by name and from its file differ"
for p in H1 H3 L1 L2 L3 h1; do
  run filter $p sum "$IMG" "$WORK/$p.bmp"; expect_rc 0 "preset $p"
  run info "$WORK/$p.bmp"; [ "$OUT" = "127 64 pf24bit" ] && ok || bad "$p size: $OUT"
done
cmp -s "$WORK/L1.bmp" "$WORK/H1.bmp" && bad "smoothing and sharpening agree" || ok
cmp -s "$WORK/L3.bmp" "$WORK/orig.bmp" && bad "L3 changed nothing" || ok
# A scale below the sum brightens: a different image from the one at the sum.
run filter L3 3 "$IMG" "$WORK/L3-bright.bmp"; expect_rc 0 "L3 with scale 3"
cmp -s "$WORK/L3-bright.bmp" "$WORK/L3.bmp" && bad "scale made no difference" || ok

# The exact numbers: a 7 x 7 image whose centre is 10 with neighbours 20, 30, 40, 50
# gives 26 under the narrow smoothing (160 / 6 truncated); the frame is copied.
seven_txt "$WORK/seven.txt"
run import-txt ';' "$WORK/seven.txt" "$WORK/seven.bmp"; expect_rc 0 "import 7 x 7"
run filter L3 sum "$WORK/seven.bmp" "$WORK/seven-f.bmp"; expect_rc 0 "filter 7 x 7"
run export-txt ';' "$WORK/seven-f.bmp" "$WORK/seven-f.txt"; expect_rc 0 "export 7 x 7"
[ "$(sed -n 4p "$WORK/seven-f.txt" | cut -d';' -f10-12)" = "26;26;26" ] && ok || bad "centre is not 26"
[ "$(sed -n 3p "$WORK/seven-f.txt" | cut -d';' -f10-12)" = "20;20;20" ] && ok || bad "frame is not a copy"

# Refusals: exit 1 with the program's message and no file; bad usage exit 2.
kernel "$WORK/zero.txt" 0 0 0 0 0 0 0  0 0 0 0 0 0 0  0 0 -1 -1 -1 0 0  0 0 -1 8 -1 0 0  0 0 -1 -1 -1 0 0  0 0 0 0 0 0 0  0 0 0 0 0 0 0
run filter "$WORK/zero.txt" sum "$IMG" "$WORK/never.bmp"; expect_rc 1 "kernel sum 0 with sum"
[ "$ERR" = "$(printf 'Масштаб цифрового фильтра меньше единицы.\r\nПерезагрузите или отредактируйте фильтр.')" ] \
  && ok || bad "scale message: $ERR"
absent "$WORK/never.bmp" "kernel sum 0"
run filter "$WORK/zero.txt" 1 "$IMG" "$WORK/edges.bmp"; expect_rc 0 "kernel sum 0 with scale 1"
run filter L3 0 "$IMG" "$WORK/never.bmp"; expect_rc 1 "scale 0"
run filter L3 -4 "$IMG" "$WORK/never.bmp"; expect_rc 1 "negative scale"
absent "$WORK/never.bmp" "scale below 1"
printf '1 2 3\n' > "$WORK/short.txt"
printf '%s\n' $(seq 1 48) x > "$WORK/letters.txt"
kernel "$WORK/huge.txt" 0 0 0 0 0 0 0  0 0 0 0 0 0 0  0 0 0 0 0 0 0  0 0 0 8421505 0 0 0  0 0 0 0 0 0 0  0 0 0 0 0 0 0  0 0 0 0 0 0 0
for k in X9 "$WORK/missing.txt" "$WORK/short.txt" "$WORK/letters.txt" "$WORK/huge.txt"; do
  run filter "$k" sum "$IMG" "$WORK/never.bmp"; expect_rc 1 "kernel $(basename "$k")"
  [ -n "$ERR" ] && ok || bad "no message for kernel $k"
  absent "$WORK/never.bmp" "kernel $k"
done
run crop 0 0 2 2 "$IMG" "$WORK/tiny.bmp"; expect_rc 0 "crop 3 x 3"
run filter L3 sum "$WORK/tiny.bmp" "$WORK/never.bmp"; expect_rc 1 "image below 4 x 4"
echo "$ERR" | grep -q '4 x 4' && ok || bad "small image message: $ERR"
absent "$WORK/never.bmp" "small image"
run filter L3 many "$IMG" "$WORK/never.bmp"; expect_rc 2 "scale word"
run filter L3 sum "$IMG"; expect_rc 2 "missing OUT"
absent "$WORK/never.bmp" "usage"

finish
