#!/bin/bash
# Installs into a temporary prefix and asks the desktop what a project file
# is: by its ".spp" name, and by its first bytes when the name says nothing.
set -u
BUILD="$1"
KVT="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cmake --install "$BUILD" --prefix "$work/prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "install"; }
share="$work/prefix/share"
for f in bin/kvtpro bin/kvt share/kvt/KVTPDemo.spp share/kvt/JHWPDemo.spp share/kvt/KVTDemoInst.html \
         share/kvt/help/en/index.html share/kvt/help/fr/index.html share/applications/kvtpro.desktop \
         share/mime/packages/kvtpro.xml share/icons/hicolor/scalable/apps/kvtpro.svg; do
  [ -e "$work/prefix/$f" ] || fail "$f was not installed"
done
[ -e "$share/mime/mime.cache" ] || update-mime-database "$share/mime" || fail "update-mime-database"

export XDG_DATA_DIRS="$share" XDG_DATA_HOME="$work/home" XDG_CURRENT_DESKTOP=GNOME
mkdir -p "$XDG_DATA_HOME"
"$KVT" new "$work/riverside.spp" --name Riverside >/dev/null || fail "kvt new"
cp "$work/riverside.spp" "$work/riverside.bin"
for case in "riverside.spp application/x-kvt-project" "riverside.bin application/x-kvt-project"; do
  set -- $case
  got=$(xdg-mime query filetype "$work/$1")
  [ "$got" = "$2" ] || fail "$1 is '$got', not $2"
done
grep -q '^MimeType=application/x-kvt-project;' "$share/applications/kvtpro.desktop" || fail "desktop entry"
echo "PASS: installed, and project files are application/x-kvt-project"
