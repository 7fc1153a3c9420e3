#!/usr/bin/env bash
# Checks that every C and C++ file of the tree keeps the style of its half. A half's style
# is its .clang-format: the engine's (engine/) and the front end's (frontend/, tools/);
# the folders beside them take the style of what they mirror, through a link to it:
# tests/engine, tests/fuzz, bench and plugins the engine's, tests/frontend and examples
# the front end's, tests/tools the tools'.
#   check-format.sh          every C and C++ file of the tree (what CI runs)
#   check-format.sh BASE     only those a change touched since the commit BASE
# Prints each file that clang-format would change, and each file under no style of its
# own, and exits 1 if there is any. To put every file in its style:
#   git ls-files -z -- '*.h' '*.hpp' '*.cpp' '*.cc' '*.c' | xargs -0 clang-format -i -style=file
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
sources=('*.h' '*.hpp' '*.cpp' '*.cc' '*.c')
if [ $# -gt 0 ]; then
  if ! git rev-parse --verify --quiet "$1^{commit}" > /dev/null; then
    echo "check-format: no commit $1 to compare with" >&2
    exit 2
  fi
  mapfile -t files < <(git diff --name-only --diff-filter=ACMR "$1" HEAD -- "${sources[@]}")
else
  mapfile -t files < <(git ls-files -- "${sources[@]}")
fi
bad=0
# A file whose folders up to the top hold no .clang-format would be checked against
# clang-format's own default: it has no style of ours.
declare -A styled=()
for f in "${files[@]}"; do
  dir=$(dirname "$f")
  if [ -z "${styled[$dir]+set}" ]; then
    styled[$dir]=no
    d=$dir
    while [ "$d" != "." ]; do
      if [ -e "$d/.clang-format" ]; then
        styled[$dir]=yes
        break
      fi
      d=$(dirname "$d")
    done
  fi
  if [ "${styled[$dir]}" = no ]; then
    echo "check-format: $f is under no style (no .clang-format in its folders)"
    bad=1
  fi
done
# clang-format reads each file's own half's style; a batch at a time keeps this to seconds.
while IFS= read -r f; do
  echo "check-format: $f is not in its style (clang-format -i -style=file $f)"
  bad=1
done < <(printf '%s\0' "${files[@]}" | xargs -0 -r -n 40 -P "$(nproc 2>/dev/null || echo 2)" \
  sh -c 'for f; do [ -f "$f" ] && { clang-format --dry-run -Werror -style=file "$f" > /dev/null 2>&1 || echo "$f"; }; done' sh)
echo "check-format: ${#files[@]} C and C++ files checked"
exit $bad
