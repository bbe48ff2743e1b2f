#!/usr/bin/env bash
# Installs what is missing, builds the platform-free pieces natively with clang
# under the sanitizers, runs their table tests and then each fuzz target for
# SECONDS (default 10) on its seed corpus in tests/fuzz/corpus/<target>/.
#   ./scripts/fuzz.sh [SECONDS]
# Inputs that break a target are left in build/fuzz/<target>/findings/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
export BUILD_DIR=$build
seconds=${1:-10}

"$root/scripts/install-deps.sh"
"$root/scripts/native-build.sh"
"$build/native/bin/native_tests" --gtest_brief=1

failed=()
for corpus in "$root"/tests/fuzz/corpus/*/; do
  target=$(basename "$corpus")
  echo "== fuzz_$target for ${seconds} s"
  if ! "$root/scripts/run-fuzzer.sh" "$build/native/bin/fuzz_$target" "$corpus" \
      "$build/fuzz/$target" "$seconds"; then
    failed+=("$target")
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: findings in ${failed[*]}; see $build/fuzz/<target>/findings/" >&2
  exit 1
fi
echo "fuzz: no findings"
