#!/usr/bin/env bash
# The starter base's builder over small text sources: each language takes its own lines,
# and a record without its English, a text the record would cut, or an unknown
# language stops the build with a message that names the fault.
# Usage: starter_source_test.sh CLI BUILDER
set -uo pipefail
cli=$1
builder=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# build SOURCE LANGUAGE: the base in $tmp/out.fdb, the builder's messages in $tmp/log.
build() {
  rm -f "$tmp/out.fdb"
  cmake "-DCLI=$cli" "-DSOURCE=$1" "-DOUTPUT=$tmp/out.fdb" "-DLANGUAGE=$2" -P "$builder" >"$tmp/log" 2>&1
}

good=$tmp/good.txt
cat >"$good" <<'TEXT'
filter Усреднение 3x3
filter.en Box blur 3x3
type 1
comment Каждый пиксель - среднее своих 9 соседей
comment.en Each pixel becomes the mean of its 9 neighbours
kernel
1 1 1
1 1 1
1 1 1
end

filter Обостряющий узкий (H3)
filter.en Sharpening, narrow (H3)
type 2
preset H3
TEXT

for case in "ru|Усреднение 3x3|Каждый пиксель - среднее своих 9 соседей|Обостряющий узкий (H3)" \
            "en|Box blur 3x3|Each pixel becomes the mean of its 9 neighbours|Sharpening, narrow (H3)"; do
  IFS='|' read -r language name comment second <<<"$case"
  if ! build "$good" "$language"; then
    fail "$language: good source refused: $(cat "$tmp/log")"
    continue
  fi
  shown=$("$cli" base show "$tmp/out.fdb" 0)
  grep -qxF "NAME	$name" <<<"$shown" || fail "$language: record 0 is not named '$name'"
  grep -qxF "COMMENT1	$comment" <<<"$shown" || fail "$language: record 0 lacks '$comment'"
  [ "$("$cli" base list "$tmp/out.fdb" working | cut -f5)" = "$name
$second" ] || fail "$language: records are not '$name' and '$second'"
done

# Faulty sources made from the good one: how, and what the message must say.
long=$(printf 'x%.0s' $(seq 81))
while IFS='|' read -r what language edit message; do
  sed "$edit" "$good" >"$tmp/bad.txt"
  if build "$tmp/bad.txt" "$language"; then
    fail "$what: built"
  elif ! tr -s ' \n' ' ' <"$tmp/log" | grep -qF "$message"; then
    fail "$what: no '$message' in: $(cat "$tmp/log")"
  fi
  [ ! -e "$tmp/out.fdb" ] || fail "$what: a base was written"
done <<TABLE
no English name, Russian build|ru|/^filter.en Box/d|'Усреднение 3x3' has no English name
no English name, English build|en|/^filter.en Sharp/d|'Обостряющий узкий (H3)' has no English name
no English comment|en|/^comment.en/d|'Усреднение 3x3' has no English comment
English comment without a Russian one|ru|/^comment Каждый/d|has an English comment but no Russian one
two English names|en|s/^filter.en Box blur 3x3/&\nfilter.en Blur/|'Усреднение 3x3' has two English names
English name the record would cut|en|s/^filter.en Box blur 3x3/filter.en $long/|'$long' does not fit the record
unknown language|de|p|LANGUAGE must be ru or en, not 'de'
TABLE

if [ $failures -gt 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "starter source test: all checks passed"
