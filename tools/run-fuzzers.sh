#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a bounded time, side by side, each from its seed corpus.
set -euo pipefail
build_dir=${1:?fuzz build folder}
seconds=${2:-30}
root=$(cd "$(dirname "$0")/.." && pwd)

pids=()
names=()
for target in "$build_dir"/fuzz/fuzz_*; do
    [[ -x "$target" ]] || continue
    name=$(basename "$target")
    seeds="$root/fuzz/corpus/${name#fuzz_}"
    work="$build_dir/corpus/${name#fuzz_}"
    mkdir -p "$work"
    log="$build_dir/$name.log"
    "$target" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
        -artifact_prefix="$build_dir/$name-" "$work" "$seeds" >"$log" 2>&1 &
    pids+=($!)
    names+=("$name")
done

status=0
for i in "${!pids[@]}"; do
    if wait "${pids[$i]}"; then
        echo "fuzz: ${names[$i]} ran ${seconds}s without a failure ($(grep -c '^#' "$build_dir/${names[$i]}.log" || true) status lines)"
    else
        echo "fuzz: ${names[$i]} FAILED; see $build_dir/${names[$i]}.log"
        tail -n 40 "$build_dir/${names[$i]}.log"
        status=1
    fi
done
exit $status
