#!/usr/bin/env bash
# Installs with apt-get the Debian packages listed in the given files of scripts/packages/
# (one package a line) that are not installed yet.
set -euo pipefail
cd "$(dirname "$0")/.."
missing=()
for package in $(cat "$@" | sed 's/#.*//'); do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
    missing+=("$package")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  if [ "$(id -u)" != 0 ]; then sudo_cmd=(sudo); fi
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
