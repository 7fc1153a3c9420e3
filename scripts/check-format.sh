#!/usr/bin/env bash
# Checks that the C++ files keep the style of their half of the tree (engine/.clang-format,
# frontend/.clang-format, tools/.clang-format):
#   check-format.sh          every C++ file of engine/, frontend/ and tools/ (what CI runs)
#   check-format.sh BASE     only those a change touched since the commit BASE
# Prints each file that clang-format would change and exits 1 if there is any.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
halves=(engine frontend tools)
if [ $# -gt 0 ]; then
  if ! git rev-parse --verify --quiet "$1^{commit}" > /dev/null; then
    echo "check-format: no commit $1 to compare with" >&2
    exit 2
  fi
  mapfile -t files < <(git diff --name-only --diff-filter=ACMR "$1" HEAD -- "${halves[@]}" |
    grep -E '\.(h|hpp|cpp|cc|c)$' || true)
else
  mapfile -t files < <(git ls-files -- "${halves[@]}" | grep -E '\.(h|hpp|cpp|cc|c)$' || true)
fi
bad=0
# clang-format reads each file's own half's style; a batch at a time keeps this to seconds.
while IFS= read -r f; do
  echo "check-format: $f is not in its style (clang-format -i -style=file $f)"
  bad=1
done < <(printf '%s\0' "${files[@]}" | xargs -0 -r -n 40 -P "$(nproc 2>/dev/null || echo 2)" \
  sh -c 'for f; do [ -f "$f" ] && { clang-format --dry-run -Werror -style=file "$f" > /dev/null 2>&1 || echo "$f"; }; done' sh)
echo "check-format: ${#files[@]} C++ files checked"
exit $bad
