#!/usr/bin/env bash
# Runs one fuzz target for SECONDS on its committed seed corpus.
#   run-fuzzer.sh TARGET_BINARY SEED_CORPUS WORK_DIR SECONDS
# New inputs go to WORK_DIR/corpus, inputs that break the target to
# WORK_DIR/findings: the committed seed corpus is only read.
set -euo pipefail
binary=$1
seeds=$2
work=$3
seconds=$4

mkdir -p "$work/corpus" "$work/findings"
exec "$binary" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
  -artifact_prefix="$work/findings/" "$work/corpus" "$seeds"
