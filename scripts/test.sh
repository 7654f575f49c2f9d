#!/usr/bin/env bash
# Installs what the build needs (Debian packages), then builds and runs every test in the release
# and the AddressSanitizer+UndefinedBehaviorSanitizer configurations, then the tests that use
# threads under ThreadSanitizer; as root, the release tests run again as an ordinary user. Last,
# every fuzz target under fuzz/ runs for a bounded time under AddressSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(cmake ninja-build g++ pkg-config libicu-dev libgtest-dev libgmock-dev libbenchmark-dev clang-format locales
  clang libclang-rt-dev)
# locales: the sources from which the tests compile a decimal-comma locale into the build tree.
# clang and its runtime: the fuzz targets.
. scripts/install-packages.sh
install_packages "${packages[@]}"

# The tree stays formatted: a source that clang-format would change fails the run before building.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  list_sources() { git ls-files -z '*.cpp' '*.h'; }
else
  list_sources() { find TOVRBase platform tests bench fuzz \( -name '*.cpp' -o -name '*.h' \) -print0; }
fi
if ! list_sources | xargs -0 -r clang-format --dry-run --Werror; then
  echo "Sources are not formatted: run clang-format -i on the files above." >&2
  exit 1
fi

cmake --workflow --preset release

# Root passes permission checks that an ordinary user meets: as root, the release suite runs a
# second time as "nobody", with a fresh world-writable home and temporary directory. The build
# tree is only read; ctest keeps its own records under the temporary directory, through a test
# file that includes the build's. The package test installs into the build tree, and so is left
# to the first run.
if [ "$(id -u)" -eq 0 ]; then
  unprivileged_dir="$(mktemp -d)"
  trap 'rm -rf "$unprivileged_dir"' EXIT
  chmod 1777 "$unprivileged_dir"
  mkdir -m 0777 "$unprivileged_dir/ctest"
  printf 'subdirs("%s")\n' "$PWD/build/release" >"$unprivileged_dir/ctest/CTestTestfile.cmake"
  if setpriv --reuid=nobody --regid=nogroup --clear-groups \
    test -r "$PWD/build/release/CTestTestfile.cmake"; then
    HOME="$unprivileged_dir" TMPDIR="$unprivileged_dir" \
      setpriv --reuid=nobody --regid=nogroup --clear-groups \
      ctest --test-dir "$unprivileged_dir/ctest" --output-on-failure --no-tests=error -j 8 \
      --timeout 900 -E '^package\.consumer$'
  else
    # A checkout under a private home directory cannot be read by another user at all.
    echo "warning: nobody cannot read $PWD/build/release; the run as an ordinary user is skipped" >&2
  fi
fi

cmake --workflow --preset asan
cmake --workflow --preset tsan

# Every fuzz target (each fuzz/<name>.cpp that ends in _fuzz, so that a new one joins by itself)
# runs for about a minute, built with clang under AddressSanitizer and UndefinedBehaviorSanitizer,
# as many side by side as there are cores: about three minutes for nineteen targets on eight
# cores. A crash, a leak, a sanitizer report, an input that runs longer than 10 seconds or a run
# above 2 GB fails the run. New inputs go to a scratch directory, so the committed seed corpora
# stay as they are.
fuzz_targets=()
for source in fuzz/*_fuzz.cpp; do
  fuzz_targets+=("$(basename "$source" .cpp)")
done
fuzz_seconds="${TOVR_FUZZ_SECONDS:-60}"
fuzz_jobs="${TOVR_FUZZ_JOBS:-$(nproc)}"
[ "$fuzz_jobs" -ge 1 ] 2>/dev/null || fuzz_jobs=1
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTOVRBASE_BUILD_FUZZERS=ON -DTOVRBASE_BUILD_TESTS=OFF -DTOVRBASE_BUILD_BENCHMARKS=OFF
cmake --build build/fuzz --target "${fuzz_targets[@]}"
fuzz_dir="$(mktemp -d)"
trap 'rm -rf "$fuzz_dir" ${unprivileged_dir:+"$unprivileged_dir"}' EXIT
# Each run leaves its exit status in <target>.status; a finished run frees its place for the next.
fuzz_run() {
  local target="$1" status=0 more=()
  # The example's reader bounds its memory whatever a file holds: it gets inputs large enough
  # to show it.
  [ "$target" = step_reader_fuzz ] && more=(-max_len=16777216)
  mkdir -p "$fuzz_dir/$target"
  # close_fd_mask=1: the diagnostics that the buffers print on standard output are not needed.
  build/fuzz/fuzz/"$target" -max_total_time="$fuzz_seconds" -timeout=10 -rss_limit_mb=2048 \
    -close_fd_mask=1 -print_final_stats=1 -artifact_prefix="$fuzz_dir/$target-" "${more[@]}" \
    "$fuzz_dir/$target" "fuzz/corpus/$target" >"$fuzz_dir/$target.log" 2>&1 || status=$?
  echo "$status" >"$fuzz_dir/$target.status"
}
for target in "${fuzz_targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$fuzz_jobs" ]; do
    wait -n || true
  done
  fuzz_run "$target" &
done
wait
fuzz_failed=0
for target in "${fuzz_targets[@]}"; do
  if [ "$(cat "$fuzz_dir/$target.status" 2>/dev/null || echo missing)" = 0 ]; then
    echo "fuzz $target: $(grep -m1 'stat::number_of_executed_units' "$fuzz_dir/$target.log" || true)"
  else
    echo "fuzz $target failed:" >&2
    tail -n 60 "$fuzz_dir/$target.log" >&2
    for artifact in "$fuzz_dir/$target"-*; do
      [ -e "$artifact" ] && { echo "input $artifact:" >&2; od -A d -t x1 "$artifact" | head -40 >&2; }
    done
    fuzz_failed=1
  fi
done
[ "$fuzz_failed" -eq 0 ] || exit 1
echo "fuzz targets clean: ${fuzz_targets[*]}"
