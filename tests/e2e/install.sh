#!/usr/bin/env bash
# `cmake --install` into an empty directory puts a working qz and its manual
# page under the prefix. $1: the built qz, inside its build directory.
set -euo pipefail
qz="$1"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$(dirname "$qz")" --prefix "$prefix" >/dev/null
version="$("$prefix/bin/qz" --version)"
if [ "$version" != "qz 1.0" ]; then
  echo "installed qz --version printed: $version" >&2
  exit 1
fi
if ! cmp -s "$prefix/share/man/man1/qz.1" "$here/../../qz.1"; then
  echo "share/man/man1/qz.1 is missing or differs from qz.1" >&2
  exit 1
fi
echo "installed: bin/qz, share/man/man1/qz.1"
