#!/usr/bin/env bash
# Builds the Debian package of the game (Release, stripped) as build/package/brimora_<version>_<arch>.deb
# and shows what lintian says about it. BRIMORA_JOBS limits the build's parallel jobs.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh package

# Debian keeps the programs of a game in /usr/games (policy 11.11); the demo data stays in
# /usr/share/brimora, which the game finds from there as from bin.
cmake -S . -B build/package -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
      -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games >/dev/null
cmake --build build/package -j "${BRIMORA_JOBS:-$(nproc)}"
rm -f build/package/brimora_*.deb
(cd build/package && cpack -G DEB)
deb=$(ls build/package/brimora_*.deb)
echo "lintian $deb:"
lintian --info "$deb" || true
echo "$deb"
