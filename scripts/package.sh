#!/usr/bin/env bash
# Builds the program and its Debian package (build/lumivex_VERSION_ARCH.deb), then
# checks the package with lintian and prints its file list.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
bash "$here/deps.sh"
bash "$here/build.sh"
cd "$here/../build"
rm -f lumivex_*.deb
cpack -G DEB
deb=$(ls lumivex_*.deb)
dpkg -c "$deb"
# lintian warns that it runs as root, which is how this machine runs everything.
lintian --info "$deb" 2>&1 | grep -v 'running with root privileges' || true
echo "Package: $(pwd)/$deb"
