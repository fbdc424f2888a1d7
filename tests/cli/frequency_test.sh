#!/usr/bin/env bash
# spectrum and fft-filter end to end: exact bytes on tiny pictures, known patterns,
# identities of the filters, and the refusals.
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

# Two pixels 1 and 2: F(0) = 3, F(1) = -1. Centred, column 0 shows u = 1:
# 255 ln 2 / ln 4 = 127.5 -> 127; column 1 shows u = 0: 255.
text_image "$WORK/two.txt" "1 2"
run import-txt ';' "$WORK/two.txt" "$WORK/two.bmp"; expect_rc 0 "import two"
run spectrum "$WORK/two.bmp" "$WORK/two-s.bmp"; expect_rc 0 "spectrum two"
run export-txt ';' "$WORK/two-s.bmp" "$WORK/two-s.txt"
[ "$(grey_row "$WORK/two-s.txt" 1)" = "127 255" ] && ok || bad "spectrum of 1 2: $(grey_row "$WORK/two-s.txt" 1)"
# Keeping only the zero frequency gives the mean 1.5 -> 2 (halves away from zero);
# the high-pass leaves -0.5 and 0.5 around 128: 127.5 -> 128, 128.5 -> 129.
run fft-filter low ideal 0.5 "$WORK/two.bmp" "$WORK/two-l.bmp"; expect_rc 0 "low ideal two"
run export-txt ';' "$WORK/two-l.bmp" "$WORK/two-l.txt"
[ "$(grey_row "$WORK/two-l.txt" 1)" = "2 2" ] && ok || bad "low-pass of 1 2: $(grey_row "$WORK/two-l.txt" 1)"
run fft-filter high ideal 0.5 "$WORK/two.bmp" "$WORK/two-h.bmp"; expect_rc 0 "high ideal two"
run export-txt ';' "$WORK/two-h.bmp" "$WORK/two-h.txt"
[ "$(grey_row "$WORK/two-h.txt" 1)" = "128 129" ] && ok || bad "high-pass of 1 2: $(grey_row "$WORK/two-h.txt" 1)"

# A flat 5 x 4 picture: one bright point at row 4 / 2 = 2, column 5 / 2 = 2.
text_image "$WORK/flat.txt" "77 77 77 77 77" "77 77 77 77 77" "77 77 77 77 77" "77 77 77 77 77"
run import-txt ';' "$WORK/flat.txt" "$WORK/flat.bmp"
run spectrum "$WORK/flat.bmp" "$WORK/flat-s.bmp"; expect_rc 0 "spectrum flat"
run export-txt ';' "$WORK/flat-s.bmp" "$WORK/flat-s.txt"
for r in 1 2 4; do [ "$(grey_row "$WORK/flat-s.txt" $r)" = "0 0 0 0 0" ] && ok || bad "flat spectrum row $r"; done
[ "$(grey_row "$WORK/flat-s.txt" 3)" = "0 0 255 0 0" ] && ok || bad "flat spectrum centre row: $(grey_row "$WORK/flat-s.txt" 3)"

# Stripes of period 8 across 16 pixels: the peaks beside the centre at ku = +-2.
text_image "$WORK/stripes.txt" "0 0 0 0 200 200 200 200 0 0 0 0 200 200 200 200"
run import-txt ';' "$WORK/stripes.txt" "$WORK/stripes.bmp"
run spectrum "$WORK/stripes.bmp" "$WORK/stripes-s.bmp"; expect_rc 0 "spectrum stripes"
run export-txt ';' "$WORK/stripes-s.bmp" "$WORK/stripes-s.txt"
# A square wave: the odd multiples 2 and 6 of the base frequency, even ones 0.
row="$(grey_row "$WORK/stripes-s.txt" 1)"
read -r -a px <<< "$row"
[ "${px[8]}" = 255 ] && [ "${px[6]}" = "${px[10]}" ] && [ "${px[6]}" -gt "${px[2]}" ] && [ "${px[4]}" = 0 ] && [ "${px[12]}" = 0 ] \
  && ok || bad "stripes spectrum: $row"

# A real picture: the spectrum has its size; filters that pass everything or nothing.
IMG="$DATA/bmpsuite/g/rgb24.bmp"   # 127 x 64
run convert "$IMG" "$WORK/orig.bmp"
run spectrum "$IMG" "$WORK/s.png"; expect_rc 0 "spectrum of a photo"
run info "$WORK/s.png"; [ "$OUT" = "127 64 pf24bit" ] && ok || bad "spectrum size: $OUT"
run fft-filter low ideal 1000 "$IMG" "$WORK/all.bmp"; expect_rc 0 "low ideal passing all"
same "$WORK/all.bmp" "$WORK/orig.bmp" "a low-pass beyond every frequency changed the picture"
run fft-filter high ideal 1000 "$IMG" "$WORK/none.bmp"; expect_rc 0 "high ideal passing none"
run fft-filter low ideal 1000 "$WORK/grey.bmp" "$WORK/never.bmp"; expect_rc 1 "missing input"
absent "$WORK/never.bmp" "missing input"
run export-txt ';' "$WORK/none.bmp" "$WORK/none.txt"
[ -z "$(tr -d '\r\n' < "$WORK/none.txt" | tr ';' '\n' | grep -v '^128$' | grep -v '^$' || true)" ] && ok || bad "high-pass of nothing is not all 128"
run fft-filter low butterworth 10 4 "$IMG" "$WORK/b4.bmp"; expect_rc 0 "butterworth with order"
run fft-filter low butterworth 10 "$IMG" "$WORK/b2.bmp"; expect_rc 0 "butterworth default order"
run fft-filter low butterworth 10 2 "$IMG" "$WORK/b2x.bmp"; expect_rc 0 "butterworth order 2"
same "$WORK/b2.bmp" "$WORK/b2x.bmp" "the default order is not 2"
cmp -s "$WORK/b2.bmp" "$WORK/b4.bmp" && bad "order made no difference" || ok

# Refusals: usage errors (exit 2) leave nothing behind.
N="$WORK/never.bmp"
usage_errors=(
  "spectrum $IMG" "spectrum $IMG $N extra" "fft-filter low ideal $IMG $N" "fft-filter low butterworth 5 2 2 $IMG $N"
  "fft-filter mid ideal 5 $IMG $N" "fft-filter low box 5 $IMG $N" "fft-filter low ideal 0 $IMG $N"
  "fft-filter low gauss -3 $IMG $N" "fft-filter low gauss abc $IMG $N" "fft-filter low gauss 1,5 $IMG $N"
  "fft-filter low gauss nan $IMG $N" "fft-filter low gauss inf $IMG $N" "fft-filter low butterworth 5 0 $IMG $N"
  "fft-filter low butterworth 5 11 $IMG $N" "fft-filter low butterworth 5 2.5 $IMG $N" "fft-filter low gauss 5 2 $IMG $N")
for full in "${usage_errors[@]}"; do
  run $full; expect_rc 2 "$full"
  absent "$N" "$full"
done
printf 'not a picture' > "$WORK/broken.bmp"
run spectrum "$WORK/broken.bmp" "$WORK/never.bmp"; expect_rc 1 "broken input"
absent "$WORK/never.bmp" "broken input"

finish
