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

# Failures: exit 1, the message on stderr, no output file left behind.
printf 'not a picture' > "$WORK/text.jpg"
head -c 3000 "$DATA/jpeg/testorig.jpg" > "$WORK/cut.jpg"
head -c 10000 "$DATA/bmpsuite/g/rgb24.bmp" > "$WORK/cut.bmp"
: > "$WORK/empty.bmp"
for f in "$WORK/text.jpg" "$WORK/cut.jpg" "$WORK/cut.bmp" "$WORK/empty.bmp" \
         "$DATA/bmpsuite/b/reallybig.bmp" "$DATA/bmpsuite/b/badrle.bmp" "$DATA/jpeg/monkey12.jpg" \
         "$WORK/missing.bmp"; do
  run convert "$f" "$WORK/never.bmp"
  expect_rc 1 "convert $(basename "$f")"
  [ -n "$ERR" ] && ok || bad "no message for $(basename "$f")"
  absent "$WORK/never.bmp" "$(basename "$f")"
done
run convert "$DATA/bmpsuite/g/pal1.bmp" "$WORK/never.bmp"
expect_rc 1 "1-bit refused"
[ "$ERR" = " ОШИБКА! Недопустимый формат ( pf1bit ) пикселя в файле" ] && ok || bad "1-bit message: $ERR"

# Usage errors exit 2.
run; expect_rc 2 "no arguments"
run convert "$DATA/bmpsuite/g/rgb24.bmp"; expect_rc 2 "one argument"
run frobnicate; expect_rc 2 "unknown subcommand"
run convert "$DATA/bmpsuite/g/rgb24.bmp" "$WORK/out.png"; expect_rc 2 "unknown output type"
absent "$WORK/out.png" "png for an unknown output type"

finish
