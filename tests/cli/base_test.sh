#!/usr/bin/env bash
# base end to end: creating, listing, showing, adding, updating, deleting, restoring
# and copying filter bases, the exact bytes written, hostile files and refusals.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
cd "$WORK"
R=453
# bytes FILE FROM COUNT: hex of a byte range
bytes() { od -An -tx1 -v -j "$2" -N "$3" "$1" | tr -d ' \n'; }
size() { stat -c %s "$1"; }
# unchanged FILE COPY WHAT
unchanged() { cmp -s "$1" "$2" && ok || bad "file changed: $3"; }
field() { printf '%s\n' "$OUT" | awk -F'\t' -v w="$1" '$1 == w { sub(/^[^\t]*\t/, ""); print; exit }'; }

# create: the extension is added unless present in any case; an existing file is refused.
run base create mine; expect_rc 0 "create"
[ "$OUT" = "mine.fdb" ] && [ "$(size mine.fdb)" = 0 ] && ok || bad "create printed '$OUT'"
run base create kept.FdB; [ "$OUT" = "kept.FdB" ] && [ -e kept.FdB ] && ok || bad "create kept.FdB: $OUT"
echo keep > other.fdb
run base create other; expect_rc 1 "create over an existing file"
[ "$(cat other.fdb)" = keep ] && ok || bad "an existing file was touched"
run base list mine.fdb; expect_rc 0 "list of an empty base"; [ -z "$OUT" ] && ok || bad "empty base lists '$OUT'"

# add: appended with marker 82, status 1 and its index; the names are Windows-1251.
run base add mine.fdb "Ёлка" 1 recompute L3 "первая строка" "вторая"; expect_rc 0 "add"; [ "$OUT" = 1 ] && ok || bad "add printed $OUT"
[ "$(bytes mine.fdb 0 6)" = "520100000000" ] && ok || bad "header of record 0: $(bytes mine.fdb 0 6)"
[ "$(bytes mine.fdb 6 5)" = "04a8ebeae0" ] && ok || bad "name bytes: $(bytes mine.fdb 6 5)"
run base add mine.fdb "Жук" 2 7 H2; expect_rc 0 "add 2"; [ "$OUT" = 2 ] && ok || bad "add 2 printed $OUT"
run base add-template mine.fdb 3; expect_rc 0 "add-template"; [ "$OUT" = 3 ] && ok || bad "template printed $OUT"
[ "$(size mine.fdb)" = $((3 * R)) ] && ok || bad "size after three adds"
run base show mine.fdb 0; expect_rc 0 "show"
[ "$(field NAME)" = "Ёлка" ] && [ "$(field SCALE)" = 6 ] && [ "$(field TYPE)" = 1 ] && [ "$(field COMMENT1)" = "первая строка" ] \
  && [ "$(field COMMENT2)" = "вторая" ] && [ "$(field MARKER)" = 82 ] && [ "$(field INDEX)" = 0 ] && ok || bad "show 0: $OUT"
[ "$(printf '%s\n' "$OUT" | wc -l)" = 15 ] && ok || bad "show prints $(printf '%s\n' "$OUT" | wc -l) lines"
[ "$(printf '%s\n' "$OUT" | sed -n 8p)" = "$(printf 'KERNEL\t0\t0\t1\t2\t1\t0\t0')" ] && ok || bad "kernel row 3: $(printf '%s\n' "$OUT" | sed -n 8p)"
run base show mine.fdb 2
[ "$(field NAME)" = "Пустой шаблон фильтра" ] && [ "$(field TYPE)" = 3 ] && [ "$(field SCALE)" = 1 ] && ok || bad "template: $OUT"
[ "$(printf '%s\n' "$OUT" | sed -n 8p)" = "$(printf 'KERNEL\t0\t0\t0\t1\t0\t0\t0')" ] && ok || bad "template centre"
[ "$(printf '%s\n' "$OUT" | tail -1)" = "$(printf 'COMMENT2\t')" ] && ok || bad "an empty value keeps its tab"

# list: file order, filters by status and type.
run base list mine.fdb
[ "$OUT" = "$(printf '0\t1\t1\t6\tЁлка\n1\t1\t2\t7\tЖук\n2\t1\t3\t1\tПустой шаблон фильтра')" ] && ok || bad "list: $OUT"
run base list mine.fdb working 2; [ "$OUT" = "$(printf '1\t1\t2\t7\tЖук')" ] && ok || bad "list working 2: $OUT"

# delete and restore change the header only; every other byte stays.
cp mine.fdb before.fdb
run base delete mine.fdb 1; expect_rc 0 "delete"
[ "$(bytes mine.fdb $R 6)" = "520001000000" ] && ok || bad "deleted header: $(bytes mine.fdb $R 6)"
cmp -s <(bytes mine.fdb $((R + 6)) $((R * 2 - 6))) <(bytes before.fdb $((R + 6)) $((R * 2 - 6))) && ok || bad "delete changed other bytes"
run base list mine.fdb deleted; [ "$OUT" = "$(printf '1\t0\t2\t7\tЖук')" ] && ok || bad "list deleted: $OUT"
run base restore mine.fdb 1; expect_rc 0 "restore"
unchanged mine.fdb before.fdb "delete then restore"

# update rewrites one record whatever its status; the name is cut to 80 characters.
long=$(printf 'Ж%.0s' $(seq 100))
run base delete mine.fdb 0
run base update mine.fdb 0 "$long" 2 5 H2 "c1"; expect_rc 0 "update"
run base show mine.fdb 0
[ "$(field NAME)" = "$(printf 'Ж%.0s' $(seq 80))" ] && [ "$(field STATUS)" = 1 ] && [ "$(field SCALE)" = 5 ] && ok || bad "update: $OUT"
cmp -s <(bytes mine.fdb $R $((2 * R))) <(bytes before.fdb $R $((2 * R))) && ok || bad "update changed other records"

# Refusals leave the file as it was.
cp mine.fdb before.fdb
for args in "update mine.fdb 0 x 1 0 H2" "add mine.fdb 日本 1 5 H2" "add mine.fdb x 1 recompute missing-kernel" \
            "show mine.fdb 3" "delete mine.fdb -1" "show missing.fdb 0"; do
  run base $args; expect_rc 1 "$args"; unchanged mine.fdb before.fdb "$args"
done
run base add mine.fdb x 1 0 H2; [ "$ERR" = "Масштаб фильтра становится меньше единицы." ] && ok || bad "scale message: $ERR"
run base add mine.fdb "Тест ✓ 日本" 1 5 H2
[ "$ERR" = "Текст не может быть записан в кодировке Windows-1251: Тест ✓ 日本 (нет символов: ✓ 日 本)" ] && ok || bad "code page message: $ERR"
for args in "add mine.fdb x 4 1 H2" "show mine.fdb x" "show mine.fdb 99999999999" "list mine.fdb some" \
            "add-template mine.fdb -1" "frobnicate mine.fdb" "add mine.fdb x 1" "update mine.fdb 0 x 1 1.5 H2"; do
  run base $args; expect_rc 2 "$args"; unchanged mine.fdb before.fdb "$args"
done

# An append goes after the last whole record, over trailing bytes.
head -c 1000 /dev/urandom > odd.fdb
cp odd.fdb odd-before.fdb
run base list odd.fdb; expect_rc 0 "list of random bytes"
run base show odd.fdb 1; expect_rc 0 "show the last whole record of random bytes"
run base show odd.fdb 2; expect_rc 1 "trailing bytes are no record"
run base add-template odd.fdb 0; [ "$OUT" = 3 ] && ok || bad "append over leftovers printed $OUT"
[ "$(size odd.fdb)" = 1359 ] && [ "$(bytes odd.fdb 906 6)" = "520102000000" ] && ok || bad "append at byte 906"
cmp -s <(head -c 906 odd.fdb) <(head -c 906 odd-before.fdb) && ok || bad "append changed earlier bytes"

# A length byte of 255 reads as the 80 bytes of the field, and no further.
run base create long
eighty=$(printf 'y%.0s' $(seq 80))
run base add long.fdb "$eighty" 0 1 H2 "comment"
printf '\377' | dd of=long.fdb bs=1 seek=6 conv=notrunc status=none
printf '\377' | dd of=long.fdb bs=1 seek=$((6 + 285)) conv=notrunc status=none
run base show long.fdb 0; expect_rc 0 "show a length byte of 255"
[ "$(field NAME)" = "$eighty" ] && ok || bad "name of length 255: $(field NAME)"
# The comment's unused bytes are zeros: "comment" and 73 NUL characters, printed as they are.
[ "$(grep -a '^COMMENT1' "$WORK/out" | wc -c)" = $((9 + 80 + 1)) ] && ok || bad "comment of length 255"

# save-as: the working records, renumbered; never onto the base itself.
run base create five
for i in 0 1 2 3 4; do run base add five.fdb "f$i" 0 1 H2; done
run base delete five.fdb 1; run base delete five.fdb 3
cp five.fdb five-before.fdb
run base save-as five.fdb copy; expect_rc 0 "save-as"; [ "$OUT" = copy.fdb ] && ok || bad "save-as printed $OUT"
[ "$(size copy.fdb)" = 1359 ] && ok || bad "copy size $(size copy.fdb)"
for i in 0 1 2; do
  run base show copy.fdb $i
  [ "$(field INDEX)" = $i ] && [ "$(field NAME)" = "f$((i * 2))" ] && ok || bad "copy record $i: $OUT"
done
cmp -s <(bytes copy.fdb 6 $((R - 6))) <(bytes five.fdb 6 $((R - 6))) && ok || bad "copied data part differs"
mkdir sub; ln -s five.fdb link.fdb; ln five.fdb hard.fdb
for out in five.fdb five ./sub/../five.fdb "$WORK/five.fdb" link.fdb hard; do
  run base save-as five.fdb "$out"; expect_rc 1 "save-as onto itself as $out"
  [ "$ERR" = "Сохранение в текущую базу данных ЗАПРЕЩЕНО" ] && ok || bad "save-as message: $ERR"
  unchanged five.fdb five-before.fdb "save-as onto itself as $out"
done
run base save-as five.fdb no-such-folder/x.fdb; expect_rc 1 "save-as into a missing folder"
absent no-such-folder/x.fdb "save-as into a missing folder"

# A real write failure (the file may not grow, as on a full disk): exit 1 with the
# message, nothing written; an update inside the file still works.
cp five.fdb full-before.fdb
set +e
( trap '' XFSZ; ulimit -f 2; exec "$CLI" base add five.fdb "no room" 0 1 H2 ) >"$WORK/out" 2>"$WORK/err"
RC=$?
set -e
ERR="$(cat "$WORK/err")"
expect_rc 1 "append onto a full disk"
case "$ERR" in "Ошибка записи в базу фильтров : "*) ok ;; *) bad "full-disk message: $ERR" ;; esac
unchanged five.fdb full-before.fdb "append onto a full disk"

finish
