#!/usr/bin/env bash
# Installs the build into a fresh folder and holds what landed there to the
# desktop's own checkers: desktop-file-validate on the menu entries (its hints too),
# appstreamcli on the metainfo, man on the pages (any warning fails).
#
#     validate-install.sh <build folder> <scratch folder>
set -euo pipefail
build=$1
prefix=$2/prefix
rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

for program in kestrom tarvel; do
  id=org.navkit.$program
  [[ -x $prefix/bin/$program ]] || fail "bin/$program is missing"
  # Hints count too: two main categories, say, show the entry twice in a menu.
  if ! report=$(desktop-file-validate "$prefix/share/applications/$id.desktop" 2>&1) || [[ -n $report ]]; then
    fail "$id.desktop: $report"
  fi
  appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/$id.metainfo.xml" || fail "$id.metainfo.xml"
  for size in 16 22 24 32 48 64 128 192 256 512; do
    [[ -s $prefix/share/icons/hicolor/${size}x$size/apps/$id.png ]] || fail "$id.png at $size"
  done
  [[ -s $prefix/share/icons/hicolor/scalable/apps/$id.svg ]] || fail "$id.svg"
done
[[ -x $prefix/bin/playback ]] || fail "bin/playback is missing"

for page in kestrom tarvel playback; do
  file=$prefix/share/man/man1/$page.1.gz
  [[ -s $file ]] || { fail "$page.1.gz is missing"; continue; }
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$file" 2>&1 >/dev/null)
  [[ -z $warnings ]] || fail "$page.1: $warnings"
done

exit $failed
