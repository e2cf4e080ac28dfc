#!/bin/bash
# The fonts' remembered choices change no pixel: playback draws the same
# picture with no choices file (and writes one), with the file it wrote, with
# a file whose choice no longer matches its font file, and with a cache
# folder it cannot write. fontconfig is loaded only when a choice is not
# known: without it (a library that cannot be loaded stands first on the
# search path) the remembered choices draw the same picture, and a choice not
# known ends as a font not found does, the missing library named.
# Usage: font_choices_playback.sh PLAYBACK
set -u
playback=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/font_choices.XXXXXX")
trap 'rm -rf "$work"' EXIT
status=0
printf 'tap 50 58\npng picture.png\n' >"$work/script.play"

# run NAME CACHE [LIBRARY_PATH]: plays the script with XDG_CACHE_HOME=CACHE
# into $work/NAME.
run() {
    mkdir -p "$work/$1"
    if ! (cd "$work/$1" && LD_LIBRARY_PATH="${3:-${LD_LIBRARY_PATH:-}}" XDG_CONFIG_HOME="$work/$1/config" XDG_CACHE_HOME="$2" "$playback" kestrom "$work/script.play" >out 2>err); then
        echo "$1: playback failed"
        cat "$work/$1/err"
        status=1
    fi
}
same_picture() {
    if ! cmp -s "$work/fresh/picture.png" "$work/$1/picture.png"; then
        echo "$1: the picture differs from the one drawn without remembered choices"
        status=1
    fi
}

choices=$work/cache/navkit/font-choices
run fresh "$work/cache"
if ! grep -q "^arial	400	32	/" "$choices" 2>/dev/null; then
    echo "fresh: no choice of Arial remembered in $choices"
    status=1
fi

run remembered "$work/cache"
same_picture remembered

mkdir -p "$work/no-fontconfig-library"
: >"$work/no-fontconfig-library/libfontconfig.so.1"
run remembered-without-fontconfig "$work/cache" "$work/no-fontconfig-library"
same_picture remembered-without-fontconfig
if [[ -s "$work/remembered-without-fontconfig/err" ]]; then
    echo "remembered-without-fontconfig: messages where every choice was remembered:"
    cat "$work/remembered-without-fontconfig/err"
    status=1
fi
run unknown-without-fontconfig "$work/empty-cache" "$work/no-fontconfig-library"
if ! grep -q "no default font: fontconfig could not be loaded (libfontconfig.so.1)" "$work/unknown-without-fontconfig/err"; then
    echo "unknown-without-fontconfig: the missing fontconfig not named:"
    cat "$work/unknown-without-fontconfig/err"
    status=1
fi

# The regular face's line names the bold face's file with the regular one's
# stamp: a file changed since, to be matched anew.
regular=$(awk -F'\t' '$2 == 400 { print $4 }' "$choices")
bold=$(awk -F'\t' '$2 == 700 { print $4 }' "$choices")
awk -F'\t' -v OFS='\t' -v bold="$bold" '$2 == 400 { $4 = bold } { print }' "$choices" >"$work/stale" && mv "$work/stale" "$choices"
run stale "$work/cache"
same_picture stale
if [[ $(awk -F'\t' '$2 == 400 { print $4 }' "$choices") != "$regular" ]]; then
    echo "stale: the choice was not made anew"
    status=1
fi

touch "$work/not-a-folder"
run unwritable "$work/not-a-folder"
same_picture unwritable

[[ $status == 0 ]] && echo "the same picture with and without remembered font choices"
exit $status
