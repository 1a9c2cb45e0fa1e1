#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it on the embedded database.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/ensure-printer.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DDOMV_BUILD_TESTS=OFF -DDOMV_BUILD_BENCH=OFF
cmake --build build-release --target domvira
exec build-release/app/domvira
