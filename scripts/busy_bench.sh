#!/usr/bin/env bash
# Times lumivex-cli at its default thread count against --threads 1 while another
# process keeps one processor busy, as a student's laptop that runs something else:
# for each command and picture, the median ratio default / one thread of alternating
# runs (../shared/peer/compare.py). A ratio above 1 means the threads cost more than
# they bring.
#
# Usage: busy_bench.sh [-n PAIRS] [-s] [-p small|large] [CLI...]
#   -n  pairs per figure (default 7)
#   -s  no spinning process (the machine as it is)
#   -p  only the 640 x 427 or only the 4000 x 3000 picture (default both)
# With several CLIs (say, a build from before a change and one after) each figure is
# taken for each in turn, so that they share the machine's moods.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
compare="$root/../shared/peer/compare.py"
pairs=7
spin=1
pictures=(small large)
while getopts "n:sp:h" opt; do
  case $opt in
    n) pairs=$OPTARG ;;
    s) spin=0 ;;
    p) pictures=("$OPTARG") ;;
    *) sed -n '8,13p' "$0" | sed 's/^# \{0,1\}//' >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
clis=("${@:-$root/build/cli/lumivex-cli}")

work="$(mktemp -d)"
spinner=
cleanup() {
  if [ -n "$spinner" ]; then kill "$spinner" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# Pictures with smooth areas, edges and grain, as a photograph has: 24-bit BMPs,
# made once and kept in build/bench-pictures.
pictures_dir="$root/build/bench-pictures"
mkdir -p "$pictures_dir"
python3 - "$pictures_dir" <<'PY'
import math, os, random, struct, sys
def bmp(path, w, h):
    if os.path.exists(path):
        return
    rng = random.Random(w * h)
    grain = bytes(rng.randint(0, 24) for _ in range(1 << 16))
    row = (w * 3 + 3) // 4 * 4
    out = bytearray(struct.pack('<2sIHHI', b'BM', 54 + row * h, 0, 0, 54))
    out += struct.pack('<IiiHHIIiiII', 40, w, h, 1, 24, 0, row * h, 2835, 2835, 0, 0)
    across = [math.sin(x * 7.0 / w) for x in range(w) for _ in range(3)]
    for y in range(h):
        down = 60 * math.cos(y * 5.0 / h)
        at = (y * 7919) % ((1 << 16) - 3 * w)
        line = bytes(max(0, min(255, int(116 + down * across[i] + (50 if ((i // 3) // 97 + y // 61) % 2 else -50)
                                        + grain[at + i]))) for i in range(3 * w))
        out += line + b'\0' * (row - w * 3)
    open(path + '.part', 'wb').write(out)
    os.rename(path + '.part', path)
bmp(sys.argv[1] + '/small.bmp', 640, 427)
bmp(sys.argv[1] + '/large.bmp', 4000, 3000)
PY
cp "$pictures_dir/small.bmp" "$pictures_dir/large.bmp" "$work/"
printf '0\t0\r\n64\t32\r\n192\t224\r\n255\t255\r\n' >"$work/s.fcc"

if [ "$spin" = 1 ]; then
  sh -c 'while :; do :; done' &
  spinner=$!
fi
echo "processors: $(nproc); spinning process: $([ "$spin" = 1 ] && echo "yes, pid $spinner" || echo no); pairs: $pairs"
cases=("fft-filter low gauss 20" "spectrum" "filter L1 1" "rotate 30 200 300 000000" "transform $work/s.fcc")
for picture in "${pictures[@]}"; do
  for c in "${cases[@]}"; do
    read -r -a args <<<"$c"
    for i in "${!clis[@]}"; do
      cli=${clis[$i]}
      figure=$(python3 "$compare" -n "$pairs" --all-cores -- "$cli" "${args[@]}" "$work/$picture.bmp" "$work/a.bmp" \
        -- "$cli" --threads 1 "${args[@]}" "$work/$picture.bmp" "$work/b.bmp")
      cmp -s "$work/a.bmp" "$work/b.bmp" || echo "  (the two results differ!)"
      printf '%-6s %-26s cli%d  %s\n' "$picture" "${args[0]} ${args[1]:-}" "$((i + 1))" "$figure"
    done
  done
done
