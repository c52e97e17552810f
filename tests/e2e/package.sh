#!/usr/bin/env bash
# ./build-package makes a Debian package of the built qz that installs the
# program, its manual page and its documents under /usr, depends on what the
# binary loads, and that lintian finds no error in. $1: the built qz.
set -euo pipefail
qz="$(realpath "$1")"
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
for tool in dpkg-deb dpkg-shlibdeps lintian man; do
  command -v "$tool" >/dev/null || {
    echo "$tool is not installed: skipped"
    exit 77
  }
done
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

"$top/build-package" --qz "$qz" --output "$tmp/out" >/dev/null
version="$("$qz" --version)"
version="${version#qz }"
deb="$tmp/out/qz_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "no $deb; the output holds: $(ls "$tmp/out")"

# The control fields.
info="$(dpkg-deb --info "$deb")"
grep -q ' md5sums ' <<<"$info" || fail "no md5sums in the control archive: $info"
field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = qz ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version), qz says $version"
[ "$(field Section)" = editors ] || fail "Section: $(field Section)"
[ "$(field Priority)" = optional ] || fail "Priority: $(field Priority)"
description="$(field Description)"
[ "$(printf '%s\n' "$description" | wc -l)" -eq 3 ] ||
  fail "the description is not a summary and two lines: $description"
grep -q 'text editor' <<<"$description" || fail "the description does not say what QZ is"

# The program is position-independent, so that its code gets address
# randomisation like the rest of a hardened system.
readelf -h "$qz" | grep -Eq 'Type: +DYN ' || fail "qz is no position-independent executable: $(readelf -h "$qz" | grep Type:)"

# Depends names the package of every shared library the binary loads, and is
# absent for a static binary.
depends="$(field Depends)"
needed="$(readelf -d "$qz" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')"
if [ -z "$needed" ]; then
  [ -z "$depends" ] || fail "a static qz depends on: $depends"
else
  names="$(sed 's/ *([^)]*)//g; s/, */\n/g' <<<"$depends")"
  multiarch="$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null)"
  for soname in $needed; do
    pkg="$(dpkg -S "*/$multiarch/$soname" | head -n 1 | sed 's/[:,].*//')"
    grep -qxF "$pkg" <<<"$names" || fail "$soname is from $pkg, not in Depends: $depends"
  done
fi

# Exactly these files, root's, with the usual modes; the manual page and the
# changelog compressed; nothing under /usr/local.
contents="$(dpkg-deb --contents "$deb")"
files="$(awk '$1 ~ /^-/ { print $1, $2, $6 }' <<<"$contents" | sort)"
expected="-rw-r--r-- root/root ./usr/share/doc/qz/changelog.gz
-rw-r--r-- root/root ./usr/share/doc/qz/copyright
-rw-r--r-- root/root ./usr/share/man/man1/qz.1.gz
-rwxr-xr-x root/root ./usr/bin/qz"
if [ -z "$needed" ]; then
  expected="$expected
-rw-r--r-- root/root ./usr/share/lintian/overrides/qz"
fi
[ "$files" = "$(sort <<<"$expected")" ] || fail "the package holds:
$files"
! grep -q '/usr/local' <<<"$contents" || fail "files under /usr/local: $contents"

# Installed into a scratch root, the program runs and the page formats.
dpkg -x "$deb" "$tmp/root"
[ "$("$tmp/root/usr/bin/qz" --version)" = "qz $version" ] || fail "the installed qz --version differs"
file "$tmp/root/usr/bin/qz" | grep -q ', stripped' || fail "the installed qz is not stripped"
page="$tmp/root/usr/share/man/man1/qz.1.gz"
zcat "$page" | cmp -s - "$top/qz.1" || fail "qz.1.gz is not qz.1"
zcat "$tmp/root/usr/share/doc/qz/changelog.gz" | grep -q "^qz ($version) " ||
  fail "the changelog has no entry for $version"
man_out="$(MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings -l -P cat "$page" 2>"$tmp/man.err")"
[ ! -s "$tmp/man.err" ] || fail "man -l: $(cat "$tmp/man.err")"
grep -q 'full-screen text editor' <<<"$man_out" || fail "man -l shows no manual page: $man_out"

# lintian exits non-zero on any error; its warnings and notes are printed.
if ! lintian --display-info --pedantic "$deb" >"$tmp/lintian.out" 2>&1; then
  cat "$tmp/lintian.out" >&2
  fail "lintian found errors"
fi
grep -v 'running with root privileges' "$tmp/lintian.out" || true
grep -q '^E:' "$tmp/lintian.out" && fail "lintian reported an error"
echo "$(basename "$deb"): checked, installed and clean for lintian"
