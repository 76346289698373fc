#!/usr/bin/env bash
# Runs one fuzzer for FUZZ_SECONDS (default 20) on its corpus, kept between
# runs in the build folder and seeded anew each time; prints libFuzzer's
# figures (executions, coverage) and fails on any crash, leak or hang.
# Usage: run.sh FUZZER CORPUS_DIR SEED...   (a SEED is a file, or text:WORDS
# for WORDS as UTF-16LE)
set -euo pipefail
fuzzer=$1 corpus=$2
shift 2
seconds=${FUZZ_SECONDS:-20}
mkdir -p "$corpus" "$corpus.seeds" "$corpus.crashes"
for seed in "$@"; do
  if [[ $seed == text:* ]]; then
    words=${seed#text:}
    printf '%s' "$words" | iconv -f UTF-8 -t UTF-16LE >"$corpus.seeds/$(printf '%s' "$words" | md5sum | cut -c1-16)"
  else
    cp "$seed" "$corpus.seeds/"
  fi
done
# -timeout: one input taking longer is a hang; -rss_limit_mb: one growing
# without bound is a finding too. The whole log is kept beside the corpus.
log=$corpus.log
status=0
"$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 \
  -artifact_prefix="$corpus.crashes/" "$corpus" "$corpus.seeds" >"$log" 2>&1 || status=$?
if ((status != 0)); then
  tail -n 80 "$log"
  echo "$(basename "$fuzzer") failed (status $status); the input is in $corpus.crashes/, the log in $log"
  exit "$status"
fi
grep -E 'INITED|DONE|stat::' "$log"
