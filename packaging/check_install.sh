#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks it as a user's system meets it:
# the layout, the desktop entry and the metainfo through their validators, and the
# installed program started from its desktop entry under Xvfb, showing its shell from
# the prefix (its executable, libApp and assets), not from the build tree. When
# `make package` has built a Debian package for this build, lists it, checks its
# dependencies, and starts the program unpacked from it the same way.
#   check_install.sh BUILD_DIR
set -euo pipefail

build=$(cd "$1" && pwd)
id=app.tessarin.Tessarin
work=$(mktemp -d "${TMPDIR:-/tmp}/tessarin-install.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Under Xvfb: starts the program the way the entry says, with a fresh home and none of
# the build's search paths, waits for the shell's window and looks at what it runs from.
cat >"$work/probe.sh" <<'SCRIPT'
set -euo pipefail
exec_line=$(sed -n 's/^Exec=//p' "$DESKTOP_FILE" | sed 's/ %[a-zA-Z]//g')
cd "$HOME"
(
    # Not the files the test runner keeps open (its log in the build tree).
    for fd in /proc/$BASHPID/fd/*; do
        fd=${fd##*/}
        if [ "$fd" -gt 2 ]; then eval "exec $fd>&-" 2>/dev/null || true; fi
    done
    exec env -i HOME="$HOME" XDG_RUNTIME_DIR="$HOME/run" XDG_CONFIG_HOME="$HOME/.config" \
        XDG_DATA_HOME="$HOME/.local/share" XDG_CACHE_HOME="$HOME/.cache" DISPLAY="$DISPLAY" \
        XAUTHORITY="$XAUTHORITY" LANG=C.UTF-8 QT_QPA_PLATFORM=xcb PATH="$PREFIX/bin:/usr/bin:/bin" \
        $exec_line
) &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
# The window's title names the shell's section once the shell is up ("… — Tessarin").
title=
for _ in $(seq 1 120); do
    kill -0 "$pid" 2>/dev/null || { echo "the program ended early" >&2; exit 1; }
    for wid in $(xwininfo -root -children 2>/dev/null | awk '/^ +0x/ {print $1}'); do
        t=$(xprop -id "$wid" _NET_WM_NAME 2>/dev/null || true)
        case "$t" in *" — Tessarin\""*) title=$t; break 2 ;; esac
    done
    sleep 0.5
done
[ -n "$title" ] || { echo "no shell window within 60 s" >&2; exit 1; }
echo "window: ${title#*= }"
# The window is matched to its desktop entry: by WM_CLASS on X11 (by the desktop file
# name, which the program sets, on Wayland).
wm_class=$(sed -n 's/^StartupWMClass=//p' "$DESKTOP_FILE")
xprop -id "$wid" WM_CLASS | grep -q "\"$wm_class\"\$" ||
    { echo "WM_CLASS is not the entry's $wm_class: $(xprop -id "$wid" WM_CLASS)" >&2; exit 1; }
sleep 1
import -window root "$HOME/shell.png"
[ "$(readlink /proc/$pid/exe)" = "$PREFIX/bin/Tessarin" ] || { echo "not the installed executable" >&2; exit 1; }
grep -q " $PREFIX/lib/tessarin/libApp.so$" /proc/$pid/maps || { echo "libApp not loaded from the prefix" >&2; exit 1; }
if grep " $BUILD/" /proc/$pid/maps >&2; then
    echo "the program maps the files above from the build tree" >&2
    exit 1
fi
if ls -l /proc/$pid/fd | grep " $BUILD/" >&2; then
    echo "the program holds the files above of the build tree open" >&2
    exit 1
fi
SCRIPT

# start_installed PREFIX HOME
start_installed() {
    local prefix=$1 home=$2
    mkdir -p "$home/run"
    chmod 700 "$home/run"
    HOME=$home PREFIX=$prefix BUILD=$build DESKTOP_FILE=$prefix/share/applications/$id.desktop \
        xvfb-run -a -s "-screen 0 1280x800x24" bash "$work/probe.sh"
    # The first run copied the installed database into the user's data folder.
    cmp -s "$prefix/share/tessarin/assets/db/ornath.sqlite" \
        "$home/.local/share/Tessarin/Tessarin/ornath_v2.sqlite" ||
        fail "the program did not provision the database of $prefix"
    local colours
    colours=$(convert "$home/shell.png" -format %k info:)
    [ "$colours" -gt 64 ] || fail "the window looks empty ($colours colours)"
}

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null

for f in bin/Tessarin lib/tessarin/libApp.so \
    share/tessarin/assets/db/ornath.sqlite share/tessarin/assets/catalog/ornath_books_catalog.json \
    share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
    share/icons/hicolor/scalable/apps/$id.svg \
    share/doc/tessarin/LICENSE share/doc/tessarin/NOTICE; do
    [ -s "$prefix/$f" ] || fail "not installed: $f"
done
for size in 16 22 24 32 48 64 128 256 512; do
    png=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
    file -b "$png" | grep -q "^PNG image data, $size x $size," || fail "icon $png is not a ${size}px PNG"
done
readelf -d "$prefix/bin/Tessarin" | grep -q 'R.*PATH.*\[\$ORIGIN/../lib/tessarin\]' ||
    fail "bin/Tessarin does not find libApp beside it: $(readelf -d "$prefix/bin/Tessarin" | grep PATH)"

desktop-file-validate "$prefix/share/applications/$id.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >/dev/null ||
    appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml"

start_installed "$prefix" "$work/home"
mkdir -p "$build/install-check"
cp "$work/home/shell.png" "$build/install-check/shell.png"

# The Debian package, when one was built from this build (building it takes minutes).
deb=$(ls -t "$build"/tessarin_*.deb 2>/dev/null | head -n 1 || true)
if [ -z "$deb" ]; then
    echo "no package in $build: 'make package' builds one, and this check then lists it"
elif [ "$deb" -ot "$build/lib/libApp.so" ] || [ "$deb" -ot "$build/bin/Tessarin" ]; then
    echo "$(basename "$deb") is older than the build: run 'make package' to check it"
else
    name=$(basename "$deb")
    listing=$(dpkg-deb -c "$deb" | awk '{print $6}')
    expected=$(cd "$prefix" && find . -type f | sort)
    while read -r f; do
        grep -qx "./usr/${f#./}" <<<"$listing" || fail "$name lacks /usr/${f#./}"
    done <<<"$expected"
    depends=$(dpkg-deb -f "$deb" Depends)
    for p in libqt6core6 libqt6gui6 libqt6qml6 libqt6quick6 libqt6quickcontrols2-6 libsqlite3-0 \
        qml6-module-qtquick-controls; do
        grep -q "\b$p\b" <<<"$depends" || fail "$name does not depend on $p: $depends"
    done
    # Every package it depends on is a real one (the runtime ones are installed here).
    for p in $(tr ',' '\n' <<<"$depends" | sed 's/(.*)//; s/ //g'); do
        [ "$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null)" = installed ] ||
            fail "$name depends on $p, which is not installed here"
    done
    dpkg-deb -x "$deb" "$work/deb"
    start_installed "$work/deb/usr" "$work/deb-home"
    echo "$name: $(grep -c . <<<"$expected") files, Depends: $depends"
fi
echo "install check passed"
