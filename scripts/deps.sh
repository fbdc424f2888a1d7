#!/usr/bin/env bash
# Installs the Debian 12 packages the build needs, only when some are missing.
# Usage: deps.sh [extra packages...]
set -euo pipefail
packages=(build-essential cmake ninja-build pkg-config
          qt6-base-dev qt6-base-dev-tools libgl-dev libegl-dev libxkbcommon-dev
          libjpeg62-turbo-dev libpng-dev libtiff-dev libgif-dev libwebp-dev libfftw3-dev libgtest-dev libbenchmark-dev fonts-dejavu-core qt6-translations-l10n
          qt6-l10n-tools qt6-tools-dev
          librsvg2-bin desktop-file-utils appstream lintian fakeroot file man-db "$@")
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
