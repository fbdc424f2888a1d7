#!/usr/bin/env bash
# Installs the build into a temporary prefix; checks what went where and that the
# validators accept the menu entry and the metainfo; starts the installed program
# with an empty home and finds the user's files there, and nothing beside the
# program; then starts the program from the build tree and from a copied folder,
# which keep their files beside themselves.
# Usage: install_test.sh BUILD_DIR APP_ID VERSION
set -uo pipefail
build=$(cd "$1" && pwd)
app_id=$2
version=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
check() { local what=$1; shift; "$@" || fail "$what"; }
starter="Классические фильтры.fdb"
starter_en="Classic filters.fdb"

prefix=$tmp/prefix
cmake --install "$build" --prefix "$prefix" >"$tmp/install.log" 2>&1 || { cat "$tmp/install.log"; fail "cmake --install"; exit 1; }

for f in bin/lumivex bin/lumivex-cli \
         "share/applications/$app_id.desktop" "share/metainfo/$app_id.metainfo.xml" \
         share/icons/hicolor/scalable/apps/lumivex.svg share/icons/hicolor/16x16/apps/lumivex.png \
         share/icons/hicolor/48x48/apps/lumivex.png share/icons/hicolor/256x256/apps/lumivex.png \
         share/man/man1/lumivex.1.gz share/man/man1/lumivex-cli.1.gz \
         "share/lumivex/Filters/$starter" "share/lumivex/Filters/$starter_en" share/lumivex/translations/lumivex_en.qm \
         share/doc/lumivex/copyright share/doc/lumivex/changelog.gz \
         share/doc/lumivex-cli/copyright share/doc/lumivex-cli/changelog.gz; do
  [ -s "$prefix/$f" ] || fail "not installed: $f"
done
check "PNG icon of 48x48" bash -c "file '$prefix/share/icons/hicolor/48x48/apps/lumivex.png' | grep -q '48 x 48'"
check "desktop-file-validate" desktop-file-validate "$prefix/share/applications/$app_id.desktop"
check "appstreamcli validate" appstreamcli validate --no-net "$prefix/share/metainfo/$app_id.metainfo.xml"
for page in lumivex lumivex-cli; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$prefix/share/man/man1/$page.1.gz" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man page $page: $warnings"
done
check "installed manual page of lumivex-cli against its --help" \
  bash "$(dirname "$0")/cli_manual_test.sh" "$prefix/bin/lumivex-cli" "$prefix/share/man/man1/lumivex-cli.1.gz"

# Versions and usage, with no display.
check "lumivex-cli --version" test "$("$prefix/bin/lumivex-cli" --version)" = "lumivex-cli $version"
check "lumivex --version" test "$(env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/lumivex" --version)" = "lumivex $version"
for opt in --help -h; do
  out=$("$prefix/bin/lumivex-cli" $opt 2>/dev/null) || fail "lumivex-cli $opt: exit status"
  [[ $out == usage:* ]] || fail "lumivex-cli $opt: no usage on stdout"
  out=$(env -u DISPLAY "$prefix/bin/lumivex" $opt 2>/dev/null) || fail "lumivex $opt: exit status"
  [[ $out == usage:* ]] || fail "lumivex $opt: no usage on stdout"
done
"$prefix/bin/lumivex" --no-such-option >/dev/null 2>&1
check "lumivex: an unknown option is bad usage" test $? -eq 2

# The installed CLI finds the installed translation: a missing file in both languages.
has_cyrillic() { printf '%s' "$1" | LC_ALL=C.UTF-8 grep -qP '[\x{0400}-\x{04FF}]'; }
missing="$tmp/no-such-picture.bmp"
ru=$(LC_ALL=C.UTF-8 "$prefix/bin/lumivex-cli" info "$missing" 2>&1 >/dev/null)
en=$(LC_ALL=en_GB.UTF-8 "$prefix/bin/lumivex-cli" info "$missing" 2>&1 >/dev/null)
check "installed CLI: Russian by default" has_cyrillic "$ru"
check "installed CLI: English when LC_ALL names it" test "$en" = "File not found: $missing"

# The starter bases hold the classic kernels, written by the program's own rules:
# starter_records WHAT FILE NAME... checks 19 working records, among them each NAME.
starter_records() {
  local what=$1 file=$2; shift 2
  local records
  records=$("$prefix/bin/lumivex-cli" base list "$prefix/share/lumivex/Filters/$file" working)
  check "$what: 19 working records" test "$(printf '%s\n' "$records" | wc -l)" -eq 19
  for name in "$@"; do
    printf '%s\n' "$records" | grep -qF "$name" || fail "$what: no '$name'"
  done
}
starter_records "starter base" "$starter" "Усреднение 3x3" "Гауссово размытие 5x5" "Собел: вертикальные границы" \
  "Превитт: горизонтальные границы" "Тиснение" "Лапласиан (4 соседа)" "Сглаживающий узкий (L3)"
# The English one: the same kernels, scales and types record by record, its names and
# comments in English.
starter_records "English starter base" "$starter_en" "Box blur 3x3" "Gaussian blur 5x5" "Sobel: vertical edges" \
  "Prewitt: horizontal edges" "Emboss" "Laplacian (4 neighbours)" "Smoothing, narrow (L3)"
kernel() { "$prefix/bin/lumivex-cli" base show "$prefix/share/lumivex/Filters/$1" "$2" | grep -E '^(KERNEL|SCALE|TYPE)	'; }
for n in $(seq 0 18); do
  shown=$("$prefix/bin/lumivex-cli" base show "$prefix/share/lumivex/Filters/$starter_en" "$n")
  ! has_cyrillic "$shown" || fail "English starter base: record $n has Russian text"
  grep -q "^COMMENT1	." <<<"$shown" || fail "English starter base: record $n has no comment"
  [ "$(kernel "$starter" "$n")" = "$(kernel "$starter_en" "$n")" ] \
    || fail "English starter base: record $n differs from the Russian one in its kernel, scale or type"
done

# Starts a program offscreen with an empty home; it quits once its windows are up. It
# speaks the language of START_LANG (C.UTF-8, Russian, unless set), whatever the caller's
# locale and settings: no saved choice, the home's empty configuration.
start() {
  local home=$1; shift
  mkdir -p "$home"
  env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG="${START_LANG:-C.UTF-8}" XDG_CONFIG_HOME="$home/.config" \
    HOME="$home" XDG_DATA_HOME="${XDG:-$home/.local/share}" QT_QPA_PLATFORM=offscreen \
    timeout 120 "$@" --quit-after-start >"$tmp/start.log" 2>&1 || { cat "$tmp/start.log" >&2; fail "start: $*"; }
}

# Installed: the user's data folder gets the empty default base, the starter base and
# Functions; the installed tree gets nothing.
before=$(cd "$prefix" && find . | sort)
XDG=$tmp/xdg start "$tmp/home1" "$prefix/bin/lumivex"
user=$tmp/xdg/lumivex
check "installed: empty FilterBase.fdb in the user's folder" test -f "$user/Filters/FilterBase.fdb" -a ! -s "$user/Filters/FilterBase.fdb"
check "installed: starter base copied" cmp -s "$prefix/share/lumivex/Filters/$starter" "$user/Filters/$starter"
check "installed: Functions in the user's folder" test -d "$user/Functions"
check "installed: nothing new beside the program" test "$before" = "$(cd "$prefix" && find . | sort)"
check "installed: nothing in HOME but XDG_DATA_HOME" test -z "$(ls -A "$tmp/home1")"
# Started in English (the system's language, no saved choice): the English starter base
# only.
START_LANG=en_GB.UTF-8 XDG=$tmp/xdg6 start "$tmp/home6" "$prefix/bin/lumivex"
check "installed, English: empty FilterBase.fdb" test -f "$tmp/xdg6/lumivex/Filters/FilterBase.fdb"
check "installed, English: Classic filters.fdb copied" \
  cmp -s "$prefix/share/lumivex/Filters/$starter_en" "$tmp/xdg6/lumivex/Filters/$starter_en"
check "installed, English: no Russian starter base" test ! -e "$tmp/xdg6/lumivex/Filters/$starter"
# Without XDG_DATA_HOME the folder is under HOME.
rm -rf "$tmp/home2"; mkdir -p "$tmp/home2"
HOME=$tmp/home2 QT_QPA_PLATFORM=offscreen env -u XDG_DATA_HOME timeout 120 "$prefix/bin/lumivex" --quit-after-start >/dev/null 2>&1 \
  || fail "start without XDG_DATA_HOME"
check "installed, no XDG_DATA_HOME: ~/.local/share/lumivex" test -f "$tmp/home2/.local/share/lumivex/Filters/FilterBase.fdb"

# The build tree: beside the program, nothing in the user's folder.
program_dir=$build/workspace
had_base=0; [ -e "$program_dir/Filters/FilterBase.fdb" ] && had_base=1
XDG=$tmp/xdg3 start "$tmp/home3" "$program_dir/lumivex"
check "build tree: FilterBase.fdb beside the program" test -f "$program_dir/Filters/FilterBase.fdb"
check "build tree: Functions beside the program" test -d "$program_dir/Functions"
check "build tree: nothing in the user's folder" test ! -e "$tmp/xdg3/lumivex"
if [ $had_base -eq 0 ]; then
  check "build tree: starter base copied" cmp -s "$build/data/Filters/$starter" "$program_dir/Filters/$starter"
fi
# A copy of the build tree's layout on its first start gets the starter base too.
mkdir -p "$tmp/tree/workspace"
cp "$program_dir/lumivex" "$tmp/tree/workspace/"
cp -r "$build/data" "$tmp/tree/"
XDG=$tmp/xdg4 start "$tmp/home4" "$tmp/tree/workspace/lumivex"
check "build tree copy: starter base copied" cmp -s "$build/data/Filters/$starter" "$tmp/tree/workspace/Filters/$starter"
check "build tree copy: empty FilterBase.fdb" test -f "$tmp/tree/workspace/Filters/FilterBase.fdb"
# A copied folder (the program alone): its files beside it, no starter base to copy.
mkdir -p "$tmp/copy"
cp "$prefix/bin/lumivex" "$tmp/copy/"
XDG=$tmp/xdg5 start "$tmp/home5" "$tmp/copy/lumivex"
check "copied folder: FilterBase.fdb beside it" test -f "$tmp/copy/Filters/FilterBase.fdb"
check "copied folder: Functions beside it" test -d "$tmp/copy/Functions"
check "copied folder: no starter base" test ! -e "$tmp/copy/Filters/$starter"
check "copied folder: nothing in the user's folder" test ! -e "$tmp/xdg5/lumivex"

if [ $failures -gt 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "install test: all checks passed"
