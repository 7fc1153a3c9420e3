#!/usr/bin/env bash
# Checks that the C++ files a change touches keep the style of their half of the tree
# (engine/.clang-format, frontend/.clang-format, tools/.clang-format):
#   check-format.sh [BASE]
# BASE is the commit the change is measured from (default: the first parent of HEAD, so
# that on a clean clone of main the newest landing is checked). Prints each file that
# clang-format would change and exits 1 if there is any.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
base=${1:-HEAD^1}
if ! git rev-parse --verify --quiet "$base^{commit}" > /dev/null; then
  echo "check-format: no commit $base to compare with; nothing checked"
  exit 0
fi
mapfile -t files < <(git diff --name-only --diff-filter=ACMR "$base" HEAD -- engine frontend tools |
  grep -E '\.(h|hpp|cpp|cc|c)$' || true)
bad=0
for f in "${files[@]}"; do
  [ -f "$f" ] || continue
  if ! clang-format --dry-run -Werror -style=file "$f" > /dev/null 2>&1; then
    echo "check-format: $f is not in its style (clang-format -i -style=file $f)"
    bad=1
  fi
done
echo "check-format: ${#files[@]} touched C++ files checked"
exit $bad
