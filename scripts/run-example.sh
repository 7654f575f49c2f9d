#!/usr/bin/env bash
# The main job in one command: installs what the build needs where it is missing (Debian
# packages), builds the library and the example translator step-info, and reads one ISO 10303-21
# file with it (by default the sample assembly). Any file can be given:
#   ./scripts/run-example.sh examples/data/assembly.stp
#   ./scripts/run-example.sh ~/models/bracket.step
# The exit status is step-info's: 0 success, 1 failure, 2 usage error.
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
name="${0##*/}"
usage() {
  cat <<EOF
usage: $name [--] [FILE]
       $name --help
Builds the library and its example translator step-info where they are not built yet (and
installs the Debian packages the build needs), then reads FILE with step-info: an ISO 10303-21
file, by default the sample examples/data/assembly.stp.
Exit status: step-info's (0 success, 1 failure), 2 usage error.
EOF
}
# The command line is checked before anything is installed or built.
case "${1-}" in
  -h | --help)
    [ $# -eq 1 ] || { usage >&2; exit 2; }
    usage
    exit 0
    ;;
  --) shift ;;
  -*)
    echo "$name: unknown option $1" >&2
    usage >&2
    exit 2
    ;;
esac
if [ $# -gt 1 ]; then
  usage >&2
  exit 2
fi
if [ $# -eq 1 ] && [ -z "$1" ]; then
  echo "$name: the file name is empty" >&2
  usage >&2
  exit 2
fi
# The file is taken from where the command was given; the log of reads, quorbit_read.log, is
# written there too.
file="${1:-$repo/examples/data/assembly.stp}"

packages=(cmake ninja-build g++ libicu-dev)
. "$repo/scripts/install-packages.sh"
install_packages "${packages[@]}"

# The library and the example only: no tests, benchmarks or fuzzers.
build="$repo/build/example"
cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=g++ \
  -DTOVRBASE_BUILD_TESTS=OFF -DTOVRBASE_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" --target step-info

echo "--- step-info $file"
exec "$build/examples/step/step-info" -- "$file"
