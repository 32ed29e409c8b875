#!/usr/bin/env bash
# Installs the Debian packages the game needs, and only those that are missing.
# Usage: scripts/install-deps.sh [build|run|package|all]
#   build    building the game and running every test (scripts/test.sh; the default)
#   run      building the game and playing it in a real window (scripts/run.sh): no test tools
#   package  building and checking the Debian package (scripts/package.sh)
#   all      everything
set -euo pipefail

# What building the game, its catalog tool and its demo data needs.
game_pkgs=(cmake ninja-build g++ qt6-base-dev qt6-multimedia-dev libqt6svg6
           fonts-liberation2 fonts-dejavu-core)
# What the tests need beyond that: independent table readers and writers, the sanitizer and fuzzing
# compiler, screenshots, a real X server with scripted input for the end-to-end tests, a session
# bus with the accessibility service and a client that reads the game as a screen reader does, and
# the validators of the installed desktop files, and the formatter the sources are kept in.
test_pkgs=(python3-dbf python3-dbfread clang libclang-rt-14-dev imagemagick qt6-qpa-plugins
           xvfb xauth xdotool dbus-daemon at-spi2-core python3-pyatspi desktop-file-utils appstream
           clang-format)
# Playing: the window system's platform plugin, and xdg-utils, which hands the game's web and mail
# links to the player's browser and mail program.
run_pkgs=(qt6-qpa-plugins xdg-utils)
# cpack's DEB generator runs dpkg-shlibdeps on the binaries it finds with file.
package_pkgs=(dpkg-dev file lintian desktop-file-utils appstream)

case "${1:-build}" in
  build)   wanted=("${game_pkgs[@]}" "${test_pkgs[@]}") ;;
  run)     wanted=("${game_pkgs[@]}" "${run_pkgs[@]}") ;;
  package) wanted=("${game_pkgs[@]}" "${package_pkgs[@]}") ;;
  all)     wanted=("${game_pkgs[@]}" "${test_pkgs[@]}" "${run_pkgs[@]}" "${package_pkgs[@]}") ;;
  *) echo "unknown set: $1" >&2; exit 2 ;;
esac

missing=()
for p in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -o DPkg::Lock::Timeout=300
"${sudo_cmd[@]}" apt-get install -y --no-install-recommends -o DPkg::Lock::Timeout=300 "${missing[@]}"
