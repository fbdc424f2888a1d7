#!/usr/bin/env bash
# Builds the two Debian packages from the build tree and checks how they split: the
# command line package needs no display library (by its Depends and by what its
# program loads), the windows' package depends on it at the same version, no file is
# in both, each has its own copyright, and lintian finds nothing in either.
# Usage: package_test.sh BUILD_DIR VERSION
set -uo pipefail
build=$(cd "$1" && pwd)
version=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

(cd "$tmp" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/out") >"$tmp/cpack.log" 2>&1 \
  || { cat "$tmp/cpack.log" >&2; echo "FAIL: cpack" >&2; exit 1; }
cli=$(ls "$tmp"/out/lumivex-cli_"$version"_*.deb 2>/dev/null)
gui=$(ls "$tmp"/out/lumivex_"$version"_*.deb 2>/dev/null)
[ -f "$cli" ] || { ls "$tmp/out" >&2; echo "FAIL: no lumivex-cli package" >&2; exit 1; }
[ -f "$gui" ] || { ls "$tmp/out" >&2; echo "FAIL: no lumivex package" >&2; exit 1; }

field() { dpkg-deb -f "$1" "$2"; }
display_libs='libqt6gui|libqt6widgets|libx11|libxcb|libegl|libgl1|libopengl|libfontconfig|libfreetype|libxkbcommon'
[ "$(field "$cli" Package)" = lumivex-cli ] || fail "command line package's name: $(field "$cli" Package)"
[ "$(field "$gui" Package)" = lumivex ] || fail "windows' package's name: $(field "$gui" Package)"
cli_depends=$(field "$cli" Depends)
grep -q 'libqt6core6' <<<"$cli_depends" || fail "lumivex-cli does not depend on Qt Core: $cli_depends"
if grep -qiE "$display_libs" <<<"$cli_depends"; then fail "lumivex-cli depends on a display library: $cli_depends"; fi
for lib in libtiff6 libgif7 libwebp7 libpng16-16 libjpeg62-turbo libfftw3; do
  grep -q "$lib" <<<"$cli_depends" || fail "lumivex-cli does not name $lib: $cli_depends"
done
gui_depends=$(field "$gui" Depends)
grep -qF "lumivex-cli (= $version)" <<<"$gui_depends" || fail "lumivex does not depend on lumivex-cli $version: $gui_depends"
grep -q 'libqt6widgets6' <<<"$gui_depends" || fail "lumivex does not depend on Qt Widgets: $gui_depends"

files() { dpkg-deb -c "$1" | awk '{print $NF}' | grep -v '/$' | sed 's|^\./||' | sort; }
files "$cli" >"$tmp/cli.files"
files "$gui" >"$tmp/gui.files"
for f in usr/bin/lumivex-cli usr/share/man/man1/lumivex-cli.1.gz usr/share/lumivex/translations/lumivex_en.qm \
         usr/share/doc/lumivex-cli/copyright usr/share/doc/lumivex-cli/changelog.gz; do
  grep -qxF "$f" "$tmp/cli.files" || fail "lumivex-cli lacks $f"
done
for f in usr/bin/lumivex usr/share/man/man1/lumivex.1.gz usr/share/doc/lumivex/copyright \
         usr/share/applications/org.lumivex.lumivex.desktop; do
  grep -qxF "$f" "$tmp/gui.files" || fail "lumivex lacks $f"
done
both=$(comm -12 "$tmp/cli.files" "$tmp/gui.files")
[ -z "$both" ] || fail "files in both packages: $both"

# What the packaged program loads, all the way down, outside the build tree.
dpkg-deb -x "$cli" "$tmp/root"
loaded=$(ldd "$tmp/root/usr/bin/lumivex-cli")
display_sos='libQt6(Gui|Widgets|DBus)|libX11|libxcb|libEGL|libGL(X|dispatch)?\.|libOpenGL|libfontconfig|libfreetype'
if grep -qE "$display_sos" <<<"$loaded"; then
  fail "the packaged lumivex-cli loads a display library: $(grep -E "$display_sos" <<<"$loaded" | tr '\n' ' ')"
fi
[ "$(env -u DISPLAY -u WAYLAND_DISPLAY "$tmp/root/usr/bin/lumivex-cli" --version)" = "lumivex-cli $version" ] \
  || fail "the packaged lumivex-cli does not start"

for deb in "$cli" "$gui"; do
  # lintian warns that it runs as root, which is how this machine runs everything.
  found=$(lintian "$deb" 2>&1 | grep -v 'running with root privileges')
  [ -z "$found" ] || fail "lintian on $(basename "$deb"): $found"
done

if [ $failures -gt 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "package test: all checks passed"
