#!/usr/bin/env bash
# Formats the C++ sources of src/, tests/, bench/ and fuzz/ (when present) in place with
# clang-format and the repository's .clang-format. With --check, changes nothing and fails
# when a file is not formatted.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh scripts/packages/tools/format.txt
dossiers=(src tests bench)
if [ -d fuzz ]; then dossiers+=(fuzz); fi
mode=(-i)
if [ "${1:-}" = --check ]; then mode=(--dry-run --Werror); fi
find "${dossiers[@]}" \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z |
  xargs -0 clang-format --style=file "${mode[@]}"
