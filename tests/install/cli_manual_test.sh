#!/usr/bin/env bash
# The manual page of lumivex-cli against the CLI's own --help: every usage form that
# --help prints is an entry of the page's SUBCOMMANDS, every entry there is a form
# --help prints, every option of --help is an entry of OPTIONS, and every environment
# variable it names is in ENVIRONMENT. So a subcommand added to the CLI without its
# page (or a page entry left behind by a changed command line) fails here.
# Usage: cli_manual_test.sh LUMIVEX_CLI PAGE   (PAGE: lumivex-cli.1 or .1.gz)
set -uo pipefail
cli=$1
page=$2
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
squeeze() { tr -s ' \t' '  ' | sed 's/^ //; s/ $//'; }

help=$("$cli" --help) || { echo "FAIL: $cli --help: exit status" >&2; exit 1; }
rendered=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -E UTF-8 -l "$page" 2>/dev/null | col -bx) ||
  { echo "FAIL: man cannot render $page" >&2; exit 1; }
[ -n "$rendered" ] || { echo "FAIL: $page renders empty" >&2; exit 1; }

# One section of the rendered page: the lines after its heading up to the next one.
section() { printf '%s\n' "$rendered" | awk -v name="$1" '/^[A-Z]/ { inside = ($0 == name); next } inside'; }
# The tags of a section's entries: lines indented by exactly the section's indent.
tags() { section "$1" | grep -E '^ {7}[^ ]' | squeeze; }

# --help: "  lumivex-cli FORM | FORM ..." per subcommand, a deeper-indented line continuing
# the one before; "  --option ..." per option. A form of a family may leave out the
# family's name ("base create FILE | list FILE ..."); it is put back. A trailing
# "(WORD = ...)" defines a word of the forms: the page must define it too.
forms=()
definitions=()
options=()
usage=""
flush() {
  [ -n "$usage" ] || return 0
  local name=${usage%% *} def=""
  if [[ $usage =~ \((.*)\)[[:space:]]*$ ]]; then
    def=${BASH_REMATCH[1]}
    usage=${usage%(*}
    definitions+=("$(printf '%s' "$def" | squeeze)")
  fi
  local rest=$usage form
  while :; do
    form=${rest%% | *}
    form=$(printf '%s' "$form" | squeeze)
    [[ $form == "$name" || $form == "$name "* ]] || form="$name $form"
    forms+=("$form")
    [[ $rest == *" | "* ]] || break
    rest=${rest#* | }
  done
  usage=""
}
while IFS= read -r line; do
  if [[ $line =~ ^\ \ lumivex-cli\ (.*)$ ]]; then
    next=${BASH_REMATCH[1]}
    flush
    usage=$next
    if [[ $usage == -* ]]; then
      options+=($(printf '%s' "$usage" | grep -oE -- '(^| )--?[a-z][a-z-]*'))
      usage=""
    fi
  elif [[ $line =~ ^\ \ (--?[a-z][a-z-]*) ]]; then
    next=${BASH_REMATCH[1]}
    flush
    options+=("$next")
  elif [[ -n $usage && $line =~ ^\ {4,} ]]; then
    usage="$usage $line"
  fi
done <<<"$help"
flush
[ "${#forms[@]}" -ge 20 ] || fail "only ${#forms[@]} usage forms read from --help"
[ "${#options[@]}" -ge 4 ] || fail "only ${#options[@]} options read from --help: ${options[*]}"

subcommand_tags=$(tags SUBCOMMANDS)
for form in "${forms[@]}"; do
  grep -qxF -- "$form" <<<"$subcommand_tags" || fail "--help has '$form', the page's SUBCOMMANDS have no such entry"
done
while IFS= read -r tag; do
  found=0
  for form in "${forms[@]}"; do [ "$tag" = "$form" ] && found=1; done
  [ $found = 1 ] || fail "the page's SUBCOMMANDS have '$tag', which --help does not print"
done <<<"$subcommand_tags"

flat=$(printf '%s\n' "$rendered" | tr '\n' ' ' | squeeze)
for def in "${definitions[@]}"; do
  [[ $flat == *"$def"* ]] || fail "--help defines '$def', the page does not"
done

option_tags=$(tags OPTIONS | tr ',' ' ')
for opt in "${options[@]}"; do
  grep -qE -- "(^| )$opt( |=|$)" <<<"$option_tags" || fail "--help has the option $opt, the page's OPTIONS do not"
done

environment=$(section ENVIRONMENT)
for variable in $(printf '%s\n' "$help" | grep -oE '\b[A-Z][A-Z0-9]*_[A-Z0-9_]+\b' | sort -u); do
  grep -qw -- "$variable" <<<"$environment" || fail "--help names $variable, the page's ENVIRONMENT does not"
done

if [ $failures -ne 0 ]; then
  echo "$failures failure(s)" >&2
  exit 1
fi
echo "the manual page has the ${#forms[@]} usage forms and ${#options[@]} options of --help"
