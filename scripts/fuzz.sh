#!/usr/bin/env bash
# Builds the fuzz targets with clang-14 into build-fuzz/, writes their seed corpus with the
# program's own writers, and runs every target (or those named) for SECONDS each, several
# at a time. New inputs are kept in build-fuzz/found/TARGET; a crash or a broken property
# leaves its input in build-fuzz/findings/ and makes the command exit 1.
#
#   bash scripts/fuzz.sh 600                 ten minutes per target
#   bash scripts/fuzz.sh 600 tag_block_fuzz  one target
#   bash scripts/fuzz.sh --check             each target a few seconds over its corpus (the tests)
#
# FUZZ_JOBS sets how many targets run at once (default: half the processors, all of them for
# --check; at most 6);
# FUZZ_BUILD the build folder (default build-fuzz).
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v clang++-14 >/dev/null; then
  echo "clang-14 is not installed (bash scripts/install-dependencies.sh --tests)" >&2
  exit 2
fi

out="${FUZZ_BUILD:-build-fuzz}"
seconds="${1:-60}"
check=0
[ "$seconds" = "--check" ] && seconds=3 && check=1
shift || true

# The build is quiet unless it fails; then its output is all there is to read.
mkdir -p "$out"
if ! { [ -f "$out/CMakeCache.txt" ] || cmake -S fuzz -B "$out" -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 \
         -DCMAKE_BUILD_TYPE=RelWithDebInfo; } >"$out/build.log" 2>&1 ||
   ! cmake --build "$out" -j "$(( $(nproc) < 8 ? $(nproc) : 8 ))" >>"$out/build.log" 2>&1; then
  cat "$out/build.log" >&2
  echo "The fuzz targets did not build." >&2
  exit 1
fi

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  mapfile -t targets < <(find $out/bin -maxdepth 1 -name '*_fuzz' -type f -printf '%f\n' | sort)
fi
rm -rf $out/seeds
$out/bin/fuzz_seeds $out/seeds
mkdir -p $out/found $out/findings $out/logs
rm -f $out/logs/failed

# The test command's check runs on its own, one target per processor; longer runs leave
# half the processors to other work.
jobs="${FUZZ_JOBS:-$(( check ? $(nproc) : $(nproc) / 2 ))}"
[ "$jobs" -lt 1 ] && jobs=1
[ "$jobs" -gt 6 ] && jobs=6

# Leaks are not findings here: the silent player's engine lives until the process ends.
export ASAN_OPTIONS="detect_leaks=0:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:${UBSAN_OPTIONS:-}"

run_one() {
  local target="$1" log="$out/logs/$1.log"
  mkdir -p "$out/found/$target" "$out/seeds/$target"
  if "$out/bin/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
       -artifact_prefix="$out/findings/$target-" "$out/found/$target" "$out/seeds/$target" >"$log" 2>&1; then
    return 0
  fi
  return 1
}
export -f run_one
export seconds out

status=0
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one "$@" || echo "{}" >>$out/logs/failed' _ {} || true

printf '%-22s %12s %8s %8s %8s  %s\n' target executions "exec/s" coverage features result
for target in "${targets[@]}"; do
  log="$out/logs/$target.log"
  runs=$(awk '/stat::number_of_executed_units:/ {v=$2} END {print v}' "$log")
  speed=$(awk '/stat::average_exec_per_sec:/ {v=$2} END {print v}' "$log")
  coverage=$(awk '{for (k = 1; k < NF; ++k) if ($k == "cov:") v=$(k+1)} END {print v}' "$log")
  features=$(awk '{for (k = 1; k < NF; ++k) if ($k == "ft:") v=$(k+1)} END {print v}' "$log")
  result="no findings"
  if grep -qx "$target" $out/logs/failed 2>/dev/null; then
    result="FINDING: see $log and $out/findings/"
    status=1
  fi
  printf '%-22s %12s %8s %8s %8s  %s\n' "$target" "${runs:-?}" "${speed:-?}" "${coverage:-?}" "${features:-?}" "$result"
done
rm -f $out/logs/failed
exit $status
