#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds everything the default preset builds (the window, kalvet-convert,
# kalvet-fit, their modules and manual pages, the tests and the benchmarks)
# and starts the window.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default
exec build/default/window/kalvet
