#!/usr/bin/env bash
# The English translation is complete: lupdate finds no text in the program's sources
# that the translation lacks, and every entry has its English.
# Usage: complete_test.sh SOURCE_DIR LUPDATE LRELEASE
set -euo pipefail
src=$1 lupdate=$2 lrelease=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$src/translations/lumivex_en.ts" "$work/lumivex_en.ts"
folders=(engine io filters microbase histogram compare frequency colour workspace cli)
(cd "$src" && "$lupdate" -locations none -no-obsolete -extensions cpp,h "${folders[@]}" -ts "$work/lumivex_en.ts") \
  >"$work/lupdate.txt" 2>&1
cat "$work/lupdate.txt"
if ! grep -Eq 'Found [0-9]+ source text\(s\) \(0 new and [0-9]+ already existing\)' "$work/lupdate.txt"; then
  echo "FAIL: the sources have texts that translations/lumivex_en.ts does not"
  diff <(grep -o '<source>.*</source>' "$src/translations/lumivex_en.ts" | sort -u) \
       <(grep -o '<source>.*</source>' "$work/lumivex_en.ts" | sort -u) || true
  exit 1
fi
if grep -Eq 'Removed [1-9][0-9]* obsolete' "$work/lupdate.txt"; then
  echo "FAIL: translations/lumivex_en.ts has entries no source has any more"
  exit 1
fi
"$lrelease" "$work/lumivex_en.ts" -qm "$work/lumivex_en.qm" >"$work/lrelease.txt" 2>&1
cat "$work/lrelease.txt"
if ! grep -Eq '\(([0-9]+) finished and 0 unfinished\)' "$work/lrelease.txt" || grep -q 'untranslated' "$work/lrelease.txt"; then
  echo "FAIL: entries without their English"
  grep -B3 'type="unfinished"' "$work/lumivex_en.ts" | grep '<source>' | head -20
  exit 1
fi
echo "OK: every text has its English"
