#!/usr/bin/env bash
# The manual page formats without a single warning.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
page="$here/../../qz.1"
if ! command -v groff >/dev/null; then
  echo "groff is not installed" >&2
  exit 77
fi
warnings="$(groff -man -ww -z "$page" 2>&1)"
if [ -n "$warnings" ]; then
  printf '%s\n' "$warnings" >&2
  exit 1
fi
# Every section a reader looks for is there.
for section in NAME SYNOPSIS DESCRIPTION OPTIONS KEYS FILES ENVIRONMENT; do
  grep -q "^\.SH $section\$" "$page" || {
    echo "no $section section" >&2
    exit 1
  }
done
for name in QZ.CFG .BAK SHELL QZ_PRINTER NO_COLOR; do
  grep -q -- "$name" "$page" || {
    echo "$name is not described" >&2
    exit 1
  }
done
echo "qz.1 formats cleanly"
