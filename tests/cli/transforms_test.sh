#!/usr/bin/env bash
# mirror, rotate90, rotate, crop, export-txt and import-txt end to end.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

IMG="$DATA/bmpsuite/g/rgb24.bmp"   # 127 x 64
run convert "$IMG" "$WORK/orig.bmp"; expect_rc 0 "convert"

# Mirrors and quarter turns undo themselves.
for m in H V; do
  run mirror $m "$IMG" "$WORK/m1.bmp"; expect_rc 0 "mirror $m"
  run mirror $m "$WORK/m1.bmp" "$WORK/m2.bmp"; expect_rc 0 "mirror $m again"
  same "$WORK/m2.bmp" "$WORK/orig.bmp" "mirror $m twice is not the identity"
  cmp -s "$WORK/m1.bmp" "$WORK/orig.bmp" && bad "mirror $m changed nothing" || ok
done
# Both mirrors together are the half turn: each mirror is right, not only its own inverse.
run mirror H "$IMG" "$WORK/h.bmp"; run mirror V "$WORK/h.bmp" "$WORK/hv.bmp"; expect_rc 0 "mirror H then V"
run rotate90 + "$IMG" "$WORK/q1.bmp"; run rotate90 + "$WORK/q1.bmp" "$WORK/q2.bmp"; expect_rc 0 "two quarter turns"
same "$WORK/hv.bmp" "$WORK/q2.bmp" "the two mirrors are not the half turn"
run rotate90 + "$IMG" "$WORK/p.bmp"; expect_rc 0 "rotate90 +"
run info "$WORK/p.bmp"; [ "$OUT" = "64 127 pf24bit" ] && ok || bad "turned size: $OUT"
run rotate90 - "$WORK/p.bmp" "$WORK/pm.bmp"; expect_rc 0 "rotate90 -"
same "$WORK/pm.bmp" "$WORK/orig.bmp" "+ then - is not the identity"

# A quarter turn by angle about the middle of an odd square is the quarter turn.
run crop 20 10 30 20 "$IMG" "$WORK/sq.bmp"; expect_rc 0 "crop square"
run info "$WORK/sq.bmp"; [ "$OUT" = "11 11 pf24bit" ] && ok || bad "square size: $OUT"
run rotate 90 5 5 000000 "$WORK/sq.bmp" "$WORK/sq90.bmp"; expect_rc 0 "rotate 90"
run rotate90 + "$WORK/sq.bmp" "$WORK/sqp.bmp"; expect_rc 0 "rotate90 + square"
same "$WORK/sq90.bmp" "$WORK/sqp.bmp" "rotate 90 differs from rotate90 +"
run rotate -90 5 5 000000 "$WORK/sq.bmp" "$WORK/sqm90.bmp"; expect_rc 0 "rotate -90"
run rotate90 - "$WORK/sq.bmp" "$WORK/sqm.bmp"
same "$WORK/sqm90.bmp" "$WORK/sqm.bmp" "rotate -90 differs from rotate90 -"
run rotate 0 0 0 000000 "$IMG" "$WORK/r0.bmp"; expect_rc 0 "rotate 0"
same "$WORK/r0.bmp" "$WORK/orig.bmp" "rotate 0 changed the image"

# The background fills the corners that turn in from outside: bytes B G R.
run rotate -30.5 32 63 0A141E "$IMG" "$WORK/r30.bmp"; expect_rc 0 "rotate -30.5"
run export-txt ';' "$WORK/r30.bmp" "$WORK/r30.txt"; expect_rc 0 "export turned"
[ "$(head -n 1 "$WORK/r30.txt" | cut -d';' -f1-3)" = "30;20;10" ] && ok || bad "corner is not the background"

# Crop: corners normalised, inclusive, and the pixels are those of the source.
run crop 10 10 3 20 "$IMG" "$WORK/c.bmp"; expect_rc 0 "crop"
run info "$WORK/c.bmp"; [ "$OUT" = "8 11 pf24bit" ] && ok || bad "crop size: $OUT"
run export-txt ';' "$IMG" "$WORK/all.txt"; expect_rc 0 "export source"
run export-txt ';' "$WORK/c.bmp" "$WORK/c.txt"; expect_rc 0 "export crop"
sed -n '11,21p' "$WORK/all.txt" | cut -d';' -f10-33 | sed 's/\r$//; s/$/;\r/' > "$WORK/want.txt"
same "$WORK/c.txt" "$WORK/want.txt" "cropped pixels differ from the source block"
run crop 200 100 120 60 "$IMG" "$WORK/cc.bmp"; expect_rc 0 "crop clipped"
run info "$WORK/cc.bmp"; [ "$OUT" = "7 4 pf24bit" ] && ok || bad "clipped crop size: $OUT"
run crop 5 5 5 5 "$IMG" "$WORK/never.bmp"; expect_rc 1 "crop of equal corners"
[ "$ERR" = " ВНАЧЛЕ ВЕДЕЛИТЕ МЫШКОЙ СОХРАНЯЕМУЮ ОБЛАСТЬ" ] && ok || bad "crop message: $ERR"
for args in "5 5 9 5" "126 0 200 63" "300 300 400 400"; do
  run crop $args "$IMG" "$WORK/never.bmp"; expect_rc 1 "crop $args"
  absent "$WORK/never.bmp" "crop $args"
done

# Text images: exact bytes, and round trips with every separator, tab included.
printf '1;2;3;4;5;6;\r\n' > "$WORK/two.txt"
run import-txt ';' "$WORK/two.txt" "$WORK/two.bmp"; expect_rc 0 "import two pixels"
run info "$WORK/two.bmp"; [ "$OUT" = "2 1 pf24bit" ] && ok || bad "imported size: $OUT"
run export-txt ';' "$WORK/two.bmp" "$WORK/two-again.txt"; expect_rc 0 "export two pixels"
same "$WORK/two-again.txt" "$WORK/two.txt" "text image not written back byte for byte"
for sep in ';' ',' x; do
  run export-txt "$sep" "$IMG" "$WORK/s.txt"; expect_rc 0 "export $sep"
  run import-txt "$sep" "$WORK/s.txt" "$WORK/s.bmp"; expect_rc 0 "import $sep"
  same "$WORK/s.bmp" "$WORK/orig.bmp" "round trip with '$sep'"
done
run export-txt tab "$IMG" "$WORK/t.txt"; expect_rc 0 "export tab"
head -n 1 "$WORK/t.txt" | grep -q $'^0\t0\t255\t' && ok || bad "tab file"
run import-txt tab "$WORK/t.txt" "$WORK/t.bmp"; expect_rc 0 "import tab"
same "$WORK/t.bmp" "$WORK/orig.bmp" "round trip with tab"

# Refusals: exit 1 with a message and no file; bad usage exit 2.
: > "$WORK/empty.txt"
printf '1;2;;\r\n' > "$WORK/overflow.txt"
printf '1;2;3;\r\n1;2;3;\r\n' > "$WORK/rows2.txt"
run import-txt ';' "$WORK/rows2.txt" "$WORK/rows2.bmp"; expect_rc 0 "import two rows"
for f in empty.txt overflow.txt missing.txt t.txt; do
  run import-txt ';' "$WORK/$f" "$WORK/never.bmp"; expect_rc 1 "import $f"
  [ -n "$ERR" ] && ok || bad "no message for $f"
  absent "$WORK/never.bmp" "import $f"
done
run rotate 10 0 0 000000 "$WORK/rows2.bmp" "$WORK/never.bmp"; expect_rc 1 "rotate of two rows"
absent "$WORK/never.bmp" "rotate of two rows"
run mirror h "$IMG" "$WORK/never.bmp"; expect_rc 1 "mirror h"
run rotate90 x "$IMG" "$WORK/never.bmp"; expect_rc 1 "rotate90 x"
absent "$WORK/never.bmp" "invalid modes"
run export-txt ';' "$IMG" "$WORK/no/such/dir/x.txt"; expect_rc 1 "export into a missing folder"
run mirror H "$IMG"; expect_rc 2 "mirror with two arguments"
run rotate 1,5 0 0 000000 "$IMG" "$WORK/never.bmp"; expect_rc 2 "angle with a comma"
run rotate 10 0 0 00000G "$IMG" "$WORK/never.bmp"; expect_rc 2 "bad colour"
run rotate 10 0 99999999999 000000 "$IMG" "$WORK/never.bmp"; expect_rc 2 "column beyond 32 bits"
run crop 1 2 3 "$IMG" "$WORK/never.bmp"; expect_rc 2 "crop with five arguments"
run export-txt ab "$IMG" "$WORK/never.txt"; expect_rc 2 "two-character separator"
absent "$WORK/never.bmp" "usage errors"

finish
