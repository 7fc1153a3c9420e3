#!/usr/bin/env bash
# The main job: installs what the build needs, builds every deliverable, runs the
# engine's example, which integrates a small works hour by hour and prints its states,
# then runs the sample works database (the benchmark plant) for its 14 days through the
# front end, printing its progress and the effluent at the end.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh" build -DCMAKE_BUILD_TYPE=RelWithDebInfo
"$root/build/bin/engine_example"
"$root/build/bin/velda" --sample 14
