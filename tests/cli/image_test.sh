#!/usr/bin/env bash
# info and convert, on good and bad files.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

# info: size and the source's pixel format from the header.
while read -r file want; do
  run info "$DATA/$file"
  expect_rc 0 "info $file"
  [ "$OUT" = "$want" ] && ok || bad "info $file: '$OUT', expected '$want'"
done <<'LIST'
bmpsuite/g/pal4.bmp 127 64 pf4bit
bmpsuite/g/pal8rle.bmp 127 64 pf8bit
bmpsuite/g/rgb16.bmp 127 64 pf15bit
bmpsuite/g/rgb16-565.bmp 127 64 pf16bit
bmpsuite/g/rgb24.bmp 127 64 pf24bit
bmpsuite/g/rgb32.bmp 127 64 pf32bit
bmpsuite/g/pal1.bmp 127 64 pf1bit
bmpsuite/g/pal8w125.bmp 125 62 pf8bit
jpeg/testorig.jpg 227 149 pf24bit
LIST

# convert: a 24-bit BMP keeps its pixel data byte for byte (only the
# resolution fields of the header may differ).
run convert "$DATA/bmpsuite/g/rgb24.bmp" "$WORK/same.bmp"
expect_rc 0 "convert rgb24"
cmp -s <(tail -c +55 "$DATA/bmpsuite/g/rgb24.bmp") <(tail -c +55 "$WORK/same.bmp") && ok || bad "24-bit BMP pixels changed by convert"
[ "$(stat -c %s "$WORK/same.bmp")" = 24630 ] && ok || bad "size of the converted BMP"

# Paletted and JPEG sources become 24-bit files the CLI reads back the same.
run convert "$DATA/bmpsuite/g/pal8.bmp" "$WORK/pal8.bmp"
expect_rc 0 "convert pal8"
run info "$WORK/pal8.bmp"
[ "$OUT" = "127 64 pf24bit" ] && ok || bad "pal8 converted: $OUT"
run convert "$WORK/pal8.bmp" "$WORK/pal8-again.bmp"
cmp -s "$WORK/pal8.bmp" "$WORK/pal8-again.bmp" && ok || bad "second conversion changed the pixels"
run convert "$DATA/jpeg/testorig.jpg" "$WORK/orig.jpeg"
expect_rc 0 "convert to jpeg"
head -c 2 "$WORK/orig.jpeg" | od -An -tx1 | grep -q "ff d8" && ok || bad "not a JPEG"
run info "$WORK/orig.jpeg"
[ "$OUT" = "227 149 pf24bit" ] && ok || bad "jpeg info: $OUT"

# PNG: any colour type and depth comes in as colour, with the nearest format name;
# the alpha channel is dropped and the stored colour kept.
FIX="$(dirname "$0")/data"
while read -r file want; do
  run info "$FIX/$file"
  expect_rc 0 "info $file"
  [ "$OUT" = "$want" ] && ok || bad "info $file: '$OUT', expected '$want'"
done <<'LIST'
grey16.png 5 3 pf16bit
pal2.png 4 2 pf4bit
rgba8.png 2 2 pf32bit
LIST
run convert "$FIX/rgba8.png" "$WORK/rgba8.bmp"
expect_rc 0 "convert rgba8.png"
# Bottom-up rows of blue, green, red padded to 8 bytes: (70,80,90) (100,110,120), then (10,20,30) (40,50,60).
[ "$(tail -c 16 "$WORK/rgba8.bmp" | od -An -tu1 | tr -s ' \n' ' ')" = " 90 80 70 120 110 100 0 0 30 20 10 60 50 40 0 0 " ] &&
  ok || bad "rgba8.png pixels: $(tail -c 16 "$WORK/rgba8.bmp" | od -An -tu1)"
# Written PNGs are 8-bit RGB and lossless.
run convert "$DATA/bmpsuite/g/rgb24.bmp" "$WORK/rgb24.png"
expect_rc 0 "convert to png"
[ "$(od -An -tu1 -j 24 -N 2 "$WORK/rgb24.png" | tr -s ' ')" = " 8 2" ] && ok || bad "png is not 8-bit RGB"
run info "$WORK/rgb24.png"
[ "$OUT" = "127 64 pf24bit" ] && ok || bad "png info: $OUT"
run convert "$WORK/rgb24.png" "$WORK/back.bmp"
cmp -s <(tail -c +55 "$DATA/bmpsuite/g/rgb24.bmp") <(tail -c +55 "$WORK/back.bmp") && ok || bad "BMP -> PNG -> BMP changed pixels"
run mirror H "$WORK/rgb24.png" "$WORK/mirrored.png"
expect_rc 0 "mirror of a png"
run mirror H "$DATA/bmpsuite/g/rgb24.bmp" "$WORK/mirrored.bmp"
run convert "$WORK/mirrored.png" "$WORK/mirrored-back.bmp"
same "$WORK/mirrored.bmp" "$WORK/mirrored-back.bmp" "mirror through png differs from mirror through bmp"
head -c 60 "$WORK/rgb24.png" > "$WORK/cut.png"
printf 'not a picture' > "$WORK/text.png"

# Failures: exit 1, the message on stderr, no output file left behind.
printf 'not a picture' > "$WORK/text.jpg"
head -c 3000 "$DATA/jpeg/testorig.jpg" > "$WORK/cut.jpg"
head -c 10000 "$DATA/bmpsuite/g/rgb24.bmp" > "$WORK/cut.bmp"
: > "$WORK/empty.bmp"
for f in "$WORK/text.jpg" "$WORK/cut.jpg" "$WORK/cut.bmp" "$WORK/empty.bmp" "$WORK/cut.png" "$WORK/text.png" \
         "$DATA/bmpsuite/b/reallybig.bmp" "$DATA/bmpsuite/b/badrle.bmp" "$DATA/jpeg/monkey12.jpg" \
         "$WORK/missing.bmp"; do
  run convert "$f" "$WORK/never.bmp"
  expect_rc 1 "convert $(basename "$f")"
  [ -n "$ERR" ] && ok || bad "no message for $(basename "$f")"
  absent "$WORK/never.bmp" "$(basename "$f")"
done
# A BMP cut in its rows: the message, and a file already at OUT stays as it was.
cp "$DATA/bmpsuite/g/rgb24.bmp" "$WORK/kept.bmp"
run convert "$WORK/cut.bmp" "$WORK/kept.bmp"
expect_rc 1 "convert of a cut BMP over an existing file"
[ "$ERR" = "Файл BMP повреждён: файл обрезан: данных изображения меньше, чем указано в заголовке." ] && ok || bad "cut BMP message: $ERR"
same "$WORK/kept.bmp" "$DATA/bmpsuite/g/rgb24.bmp" "a failed convert changed the file at OUT"
run convert "$DATA/bmpsuite/g/pal1.bmp" "$WORK/never.bmp"
expect_rc 1 "1-bit refused"
[ "$ERR" = " ОШИБКА! Недопустимый формат ( pf1bit ) пикселя в файле" ] && ok || bad "1-bit message: $ERR"

# Usage errors exit 2.
run; expect_rc 2 "no arguments"
run convert "$DATA/bmpsuite/g/rgb24.bmp"; expect_rc 2 "one argument"
run frobnicate; expect_rc 2 "unknown subcommand"
run convert "$DATA/bmpsuite/g/rgb24.bmp" "$WORK/out.gif"; expect_rc 2 "unknown output type"
absent "$WORK/out.gif" "gif for an unknown output type"

finish
