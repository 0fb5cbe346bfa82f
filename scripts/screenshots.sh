#!/usr/bin/env bash
# Renders every screen in the three themes under Xvfb into build/screenshots/*.png.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
[ -f build/build.ninja ] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target tessarin-screenshots ornath_database
rm -rf build/screenshots
xvfb-run -a -s "-screen 0 1400x900x24" build/bin/tessarin-screenshots build/screenshots
