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

# TIFF, PBM/PGM/PPM, GIF and WebP are read by content, whatever the name; info gives
# the size (a GIF's screen) and the nearest format name.
pixels() { tail -c "$2" "$1" | od -An -tu1 | tr -s ' \n' ' '; }
printf 'P2\n# a comment\n3 1\n2\n0 1 2\n' > "$WORK/pgm-plain.tif"
printf 'P1 4 1\n0110' > "$WORK/pbm-plain.jpg"
printf 'P5 2 1 65535\n\x00\x80\x80\x80' > "$WORK/pgm16.png"
printf 'GIF89a\x02\x00\x01\x00\x80\x00\x00\xff\x00\x00\x00\x00\xff,\x00\x00\x00\x00\x02\x00\x01\x00\x00\x02\x02\x44\x0a\x00;' > "$WORK/two.bmp"
cp "$FIX/webp/lossless.webp" "$WORK/lossless.gif"
# The last bytes of a BMP are its top row, padded to 4 bytes.
while IFS='|' read -r file want row px; do
  run info "$WORK/$file"
  expect_rc 0 "info $file"
  [ "$OUT" = "$want" ] && ok || bad "info $file: '$OUT', expected '$want'"
  run convert "$WORK/$file" "$WORK/$file.bmp"
  expect_rc 0 "convert $file"
  [ "$(pixels "$WORK/$file.bmp" "$row")" = "$px" ] && ok || bad "$file pixels: $(pixels "$WORK/$file.bmp" "$row")"
done <<'LIST'
pgm-plain.tif|3 1 pf8bit|12| 0 0 0 128 128 128 255 255 255 0 0 0 
pbm-plain.jpg|4 1 pf1bit|12| 255 255 255 0 0 0 0 0 0 255 255 255 
pgm16.png|2 1 pf16bit|8| 0 0 0 128 128 128 0 0 
two.bmp|2 1 pf1bit|8| 0 0 255 255 0 0 0 0 
lossless.gif|3 2 pf24bit|12| 30 20 10 60 50 40 90 80 70 0 0 0 
LIST
run info "$DATA/jpeg/testorig.ppm"
[ "$OUT" = "227 149 pf24bit" ] && ok || bad "testorig.ppm info: $OUT"

# Written TIFF (8-bit RGB, Deflate) and PPM read back as the same pixels; the PGM of
# a grey picture is its grey. Extensions in any case.
for out in same.tif SAME.TIFF same.ppm same.Ppm; do
  run convert "$DATA/bmpsuite/g/rgb24.bmp" "$WORK/$out"
  expect_rc 0 "convert to $out"
  run info "$WORK/$out"
  [ "$OUT" = "127 64 pf24bit" ] && ok || bad "$out info: $OUT"
  run convert "$WORK/$out" "$WORK/$out.bmp"
  cmp -s <(tail -c +55 "$DATA/bmpsuite/g/rgb24.bmp") <(tail -c +55 "$WORK/$out.bmp") && ok || bad "BMP -> $out -> BMP changed pixels"
done
head -c 4 "$WORK/same.tif" | od -An -c | grep -q "I   I   \*" && ok || bad "not a little-endian TIFF"
[ "$(head -c 14 "$WORK/same.ppm" | od -An -c | tr -s ' ')" = " P 6 \n 1 2 7 6 4 \n 2 5 5 \n" ] && ok || bad "ppm header"
run convert "$WORK/pgm-plain.tif" "$WORK/grey.pgm"
expect_rc 0 "convert to pgm"
[ "$(od -An -tu1 "$WORK/grey.pgm" | tr -s ' \n' ' ')" = " 80 53 10 51 32 49 10 50 53 53 10 0 128 255 " ] && ok ||
  bad "pgm of a grey picture: $(od -An -tu1 "$WORK/grey.pgm")"
# The brightness Y of (R 255, G 0, B 0) is truncate(sqrt(255^2 / 3)) = 147.
printf 'P3 1 1 255 255 0 0' > "$WORK/red.ppm"
run convert "$WORK/red.ppm" "$WORK/red.pgm"
[ "$(pixels "$WORK/red.pgm" 1)" = " 147 " ] && ok || bad "pgm of red: $(pixels "$WORK/red.pgm" 1)"

# Failures: exit 1, the message on stderr, no output file left behind.
printf 'not a picture' > "$WORK/text.jpg"
head -c 200 "$WORK/same.tif" > "$WORK/cut.tif"
printf 'P2 2 1 3\n1 4\n' > "$WORK/above.pgm"
printf 'P6 65536 65536 255\n' > "$WORK/huge.ppm"
printf 'P5 0 1 255\n' > "$WORK/zero.pgm"
head -c 30 "$WORK/two.bmp" > "$WORK/cut.gif"
head -c 30 "$FIX/webp/lossless.webp" > "$WORK/cut.webp"
printf 'II*\x00 not really' > "$WORK/text.tif"
head -c 3000 "$DATA/jpeg/testorig.jpg" > "$WORK/cut.jpg"
head -c 10000 "$DATA/bmpsuite/g/rgb24.bmp" > "$WORK/cut.bmp"
: > "$WORK/empty.bmp"
for f in "$WORK/text.jpg" "$WORK/cut.jpg" "$WORK/cut.bmp" "$WORK/empty.bmp" "$WORK/cut.png" "$WORK/text.png" \
         "$DATA/bmpsuite/b/reallybig.bmp" "$DATA/bmpsuite/b/badrle.bmp" "$DATA/jpeg/monkey12.jpg" \
         "$WORK/missing.bmp" "$WORK/cut.tif" "$WORK/above.pgm" "$WORK/huge.ppm" "$WORK/zero.pgm" "$WORK/cut.gif" \
         "$WORK/cut.webp" "$WORK/text.tif"; do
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

# Each failure in the user's words.
while IFS='|' read -r file want; do
  run convert "$WORK/$file" "$WORK/never.bmp"
  [ "$ERR" = "$want" ] && ok || bad "$file message: '$ERR', expected '$want'"
done <<'LIST'
above.pgm|В файле PBM/PGM/PPM значение 4 больше наибольшего (MAXVAL) 3.
huge.ppm|Изображение слишком велико: 65536 x 65536 пикселей.
zero.pgm|Файл PBM/PGM/PPM повреждён или не является изображением PBM, PGM или PPM.
cut.webp|Файл WebP повреждён или не является изображением WebP.
LIST
run info "$WORK/cut.tif"
expect_rc 1 "info of a cut TIFF"
case "$ERR" in "Файл TIFF повреждён или не является изображением TIFF."*) ok ;; *) bad "cut tif message: $ERR" ;; esac

# Usage errors exit 2.
run; expect_rc 2 "no arguments"
run convert "$DATA/bmpsuite/g/rgb24.bmp"; expect_rc 2 "one argument"
run frobnicate; expect_rc 2 "unknown subcommand"
run convert "$DATA/bmpsuite/g/rgb24.bmp" "$WORK/out.gif"; expect_rc 2 "unknown output type"
absent "$WORK/out.gif" "gif for an unknown output type"

finish
