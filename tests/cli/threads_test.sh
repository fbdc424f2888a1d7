#!/usr/bin/env bash
# --threads and LUMIVEX_THREADS: every count writes the same bytes; bad counts are
# refused with exit 2 and leave no file.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

# le32 N: four little-endian bytes as printf escapes.
le32() { printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)) $(($1 >> 16 & 255)) $(($1 >> 24 & 255)); }
# A 901 x 700 BMP of random bytes: large enough that every loop is split.
W=901; H=700; ROW=$(((W * 3 + 3) / 4 * 4)); SIZE=$((ROW * H))
{
  printf "BM$(le32 $((54 + SIZE)))\\x00\\x00\\x00\\x00$(le32 54)"
  printf "$(le32 40)$(le32 $W)$(le32 $H)\\x01\\x00\\x18\\x00$(le32 0)$(le32 $SIZE)$(le32 2835)$(le32 2835)$(le32 0)$(le32 0)"
  head -c $SIZE /dev/urandom
} >"$WORK/noise.bmp"
run info "$WORK/noise.bmp"; [ "$OUT" = "$W $H pf24bit" ] && ok || bad "noise picture: $OUT ($ERR)"

commands=(
  "mirror H" "mirror V" "rotate90 +" "rotate90 -" "rotate 30 350 450 102030" "rotate -1234.5 10 -20 000000"
  "filter H3 1" "filter L1 108" "filter H1 1" "filter L3 7"
)
for c in "${commands[@]}"; do
  name=$(echo "$c" | tr ' ' '_')
  for t in 1 2 3 8; do
    run --threads $t $c "$WORK/noise.bmp" "$WORK/$name.$t.bmp"; expect_rc 0 "--threads $t $c"
  done
  LUMIVEX_THREADS=3 run $c "$WORK/noise.bmp" "$WORK/$name.env.bmp"; expect_rc 0 "LUMIVEX_THREADS=3 $c"
  for t in 2 3 8 env; do same "$WORK/$name.1.bmp" "$WORK/$name.$t.bmp" "$c: $t threads differ from one"; done
done
run --threads 3 histogram "$WORK/noise.bmp"; h3="$OUT"; expect_rc 0 "histogram at 3 threads"
run --threads=1 histogram "$WORK/noise.bmp"; [ "$OUT" = "$h3" ] && ok || bad "histogram differs by threads"

# Bad counts, on the command line and in the environment.
for t in 0 -1 257 abc 2.5 ""; do
  run --threads "$t" mirror H "$WORK/noise.bmp" "$WORK/never.bmp"; expect_rc 2 "--threads '$t'"
  [[ "$ERR" == *"is not a thread count"* ]] && ok || bad "--threads '$t' message: $ERR"
  absent "$WORK/never.bmp" "--threads '$t'"
done
run --threads; expect_rc 2 "--threads without a number"
LUMIVEX_THREADS=lots run mirror H "$WORK/noise.bmp" "$WORK/never.bmp"; expect_rc 2 "LUMIVEX_THREADS=lots"
[[ "$ERR" == *'LUMIVEX_THREADS="lots"'* ]] && ok || bad "LUMIVEX_THREADS message: $ERR"
absent "$WORK/never.bmp" "LUMIVEX_THREADS=lots"
# The option wins over a bad variable.
LUMIVEX_THREADS=lots run --threads 2 mirror H "$WORK/noise.bmp" "$WORK/m.bmp"; expect_rc 0 "--threads over a bad variable"
run --help; [[ "$OUT" == *"--threads N"* ]] && ok || bad "usage does not tell --threads"
finish
