#!/bin/sh
# Installs the Debian packages the build needs, only those that are missing.
# Usage: tools/deps.sh [fuzz]
set -e
PKGS="cmake ninja-build ccache g++ lld libgtest-dev libbenchmark-dev libsodium-dev pkg-config qt6-base-dev qt6-multimedia-dev libsndfile1-dev"
PKGS="$PKGS xvfb xauth"  # the on-screen smoke run of the game
PKGS="$PKGS fonts-dejavu-extra"  # the face that stands in for the game fonts
if [ "$1" = "fuzz" ]; then
  PKGS="$PKGS clang-14 libclang-rt-14-dev"
fi
MISSING=""
for p in $PKGS; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    MISSING="$MISSING $p"
  fi
done
[ -z "$MISSING" ] && exit 0
echo "Installing:$MISSING"
SUDO=""
if [ "$(id -u)" != "0" ]; then SUDO="sudo"; fi
$SUDO apt-get update -q
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends $MISSING
