#!/usr/bin/env bash
# Every picture the README and docs/*.md show, and every screenshot the metainfo
# names, is a file of docs/: a moved or renamed screenshot fails here, not on a
# reader's screen or in a software centre.
# Usage: docs_images_test.sh SOURCE_DIR
set -uo pipefail
src=$(cd "$1" && pwd)
failures=0
count=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

for page in "$src/README.md" "$src"/docs/*.md; do
  dir=$(dirname "$page")
  while IFS= read -r target; do
    count=$((count + 1))
    [ -f "$dir/$target" ] || fail "${page#"$src"/} shows $target, which is not there"
  done < <(grep -oE '!\[[^]]*\]\([^)]+\)' "$page" | sed -E 's/.*\]\(([^)]+)\)$/\1/')
done
while IFS= read -r name; do
  count=$((count + 1))
  [ -f "$src/docs/$name" ] || fail "the metainfo names the screenshot $name, docs/ has no such file"
done < <(grep -oE '@LUMIVEX_SCREENSHOT_URL@/[^<]+' "$src/packaging/org.lumivex.lumivex.metainfo.xml.in" | sed 's|.*/||')

[ $count -ge 20 ] || fail "only $count pictures found: the pages were not read"
if [ $failures -ne 0 ]; then
  echo "$failures failure(s)" >&2
  exit 1
fi
echo "$count pictures, all in docs/"
