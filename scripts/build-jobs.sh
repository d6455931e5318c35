#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Prints how many jobs a build may run at once: one per core, but no more than the memory available
# now holds at 0.75 GB per job (a compile here takes 0.5 to 0.75 GB; more compiles than the memory
# holds swap, and a machine doing other work stalls for half an hour), and at least one. Says on
# standard error when memory is what bounds it.
#   VELMORA_JOBS  the number of jobs, whatever the machine has
set -euo pipefail

if [ -n "${VELMORA_JOBS:-}" ]; then
  if ! [[ "$VELMORA_JOBS" =~ ^[1-9][0-9]*$ ]]; then
    echo "VELMORA_JOBS takes a number of jobs (1 or more), not \"$VELMORA_JOBS\"" >&2
    exit 2
  fi
  echo "$VELMORA_JOBS"
  exit 0
fi

kb_per_job=786432 # 0.75 GiB in the kB of /proc/meminfo
cores="$(nproc)"
available_kb="$(awk '$1 == "MemAvailable:" { print $2 }' /proc/meminfo 2>/dev/null || true)"
jobs="$cores"
if [ -n "$available_kb" ]; then
  by_memory=$((available_kb / kb_per_job))
  [ "$by_memory" -ge 1 ] || by_memory=1
  if [ "$by_memory" -lt "$cores" ]; then
    jobs="$by_memory"
    awk -v jobs="$jobs" -v cores="$cores" -v kb="$available_kb" 'BEGIN {
      printf "using %d of %d cores: %.1f GB of memory available, 0.75 GB per job (VELMORA_JOBS sets the number)\n",
        jobs, cores, kb / 1048576 }' >&2
  fi
fi
echo "$jobs"
