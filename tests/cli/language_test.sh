#!/usr/bin/env bash
# The CLI's language: Russian, as its contract says, unless LC_ALL, LC_MESSAGES or LANG
# (the first of them set) names English; the message then is English, the exit status
# and the files the same.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
cd "$WORK"
# with_env VARIABLES... -- ARGS...: runs the CLI with only the given locale variables set.
with_env() {
  local vars=()
  while [ "$1" != -- ]; do vars+=("$1"); shift; done
  shift
  set +e
  env -u LC_ALL -u LC_MESSAGES -u LANG -u LANGUAGE "${vars[@]}" "$CLI" "$@" >"$WORK/out" 2>"$WORK/err"
  RC=$?
  set -e
  ERR="$(cat "$WORK/err")"
}
scale_ru="Масштаб фильтра становится меньше единицы."
scale_en="The filter scale becomes less than 1."
"$CLI" base create mine >/dev/null
cp mine.fdb before.fdb

# Which variable decides: a table of environments and the language they give.
while IFS='|' read -r vars want; do
  # shellcheck disable=SC2086
  with_env $vars -- base add mine.fdb x 1 0 H2
  expect_rc 1 "scale below one with '$vars'"
  expected=$scale_ru; [ "$want" = en ] && expected=$scale_en
  [ "$ERR" = "$expected" ] && ok || bad "with '$vars': '$ERR', expected $want"
  cmp -s mine.fdb before.fdb && ok || bad "with '$vars' the base changed"
done <<'TABLE'
LANG=en_GB.UTF-8|en
LANG=en_US|en
LANG=ru_RU.UTF-8|ru
|ru
LANG=C.UTF-8|ru
LANG=de_DE.UTF-8|ru
LC_ALL=ru_RU.UTF-8 LANG=en_GB.UTF-8|ru
LC_ALL=en_GB.UTF-8 LANG=ru_RU.UTF-8|en
LC_MESSAGES=en_GB.UTF-8 LANG=ru_RU.UTF-8|en
LC_MESSAGES=ru_RU.UTF-8 LANG=en_GB.UTF-8|ru
TABLE

# Messages of pieces keep the user's words as they are, in either language.
with_env LANG=en_GB.UTF-8 -- base add mine.fdb "Тест ✓ 日本" 1 5 H2
[ "$ERR" = "The text cannot be written in the Windows-1251 encoding: Тест ✓ 日本 (missing characters: ✓ 日 本)" ] \
  && ok || bad "code page message in English: $ERR"
with_env LANG=ru_RU.UTF-8 -- base add mine.fdb "Тест ✓ 日本" 1 5 H2
[ "$ERR" = "Текст не может быть записан в кодировке Windows-1251: Тест ✓ 日本 (нет символов: ✓ 日 本)" ] \
  && ok || bad "code page message in Russian: $ERR"
for lang in en_GB.UTF-8 ru_RU.UTF-8; do
  with_env LANG=$lang -- base create mine
  expect_rc 1 "create over an existing base ($lang)"
done
with_env LANG=en_GB.UTF-8 -- base create mine
[ "$ERR" = "Filter database : mine.fdb already exists!" ] && ok || bad "existing base in English: $ERR"
with_env -- base create mine
[ "$ERR" = "База с именем : mine.fdb уже существует!" ] && ok || bad "existing base in Russian: $ERR"
with_env LANG=en_GB.UTF-8 -- base show mine.fdb 0
[ "$ERR" = "The database has no record number 0 (records: 0)" ] && ok || bad "no record in English: $ERR"
cmp -s mine.fdb before.fdb && ok || bad "a refused command changed the base"

# The other parts' messages the CLI passes on: English with no Cyrillic letter, Russian
# as before, the same exit status.
has_cyrillic() { printf '%s' "$1" | grep -qP '[\x{0400}-\x{04FF}]'; }
IMG="$DATA/bmpsuite/g/rgb24.bmp"
while IFS='|' read -r why args; do
  # shellcheck disable=SC2086
  with_env LANG=ru_RU.UTF-8 -- $args; ru_rc=$RC; ru_err=$ERR
  # shellcheck disable=SC2086
  with_env LANG=en_GB.UTF-8 -- $args
  [ "$RC" = "$ru_rc" ] && [ "$RC" != 0 ] && ok || bad "$why: exit $RC in English, $ru_rc in Russian"
  has_cyrillic "$ru_err" && ok || bad "$why: the Russian message is '$ru_err'"
  [ -n "$ERR" ] && ! has_cyrillic "$ERR" && ok || bad "$why: the English message is '$ERR'"
  [ ! -e out.bmp ] && ok || bad "$why: output left behind"
done <<TABLE
crop of no rectangle|crop 1 1 1 1 $IMG out.bmp
filter scale below one|filter H1 0 $IMG out.bmp
base saved into itself|base save-as mine.fdb mine.fdb
missing base|base show missing.fdb 0
TABLE

# What succeeds prints the same in both languages.
with_env LANG=en_GB.UTF-8 -- base add mine.fdb x 1 recompute L3; en_out=$(cat "$WORK/out")
cp before.fdb mine.fdb
with_env LANG=ru_RU.UTF-8 -- base add mine.fdb x 1 recompute L3; ru_out=$(cat "$WORK/out")
[ "$en_out" = "$ru_out" ] && [ "$en_out" = 1 ] && ok || bad "output differs: '$en_out' '$ru_out'"
finish
