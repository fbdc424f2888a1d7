#!/usr/bin/env bash
# Builds the program and its two Debian packages (build/lumivex-cli_VERSION_ARCH.deb,
# the command line alone, and build/lumivex_VERSION_ARCH.deb, the windows, which
# depends on it), then checks both with lintian and prints their file lists.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
bash "$here/deps.sh"
bash "$here/build.sh"
cd "$here/../build"
rm -f lumivex_*.deb lumivex-cli_*.deb
cpack -G DEB
for deb in lumivex-cli_*.deb lumivex_*.deb; do
  dpkg -I "$deb" | sed -n '/Package:/,/Description:/p'
  dpkg -c "$deb"
  # lintian warns that it runs as root, which is how this machine runs everything.
  lintian --info "$deb" 2>&1 | grep -v 'running with root privileges' || true
  echo "Package: $(pwd)/$deb"
done
