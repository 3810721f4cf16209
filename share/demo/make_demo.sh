#!/bin/bash
# Builds the demonstration projects KVTPDemo.spp (English) and JHWPDemo.spp
# (French) into OUTDIR: the sections of a generated master, three of them
# with an edited version, one structured (SGML) master section, and one
# external entry.
#   make_demo.sh KVT OUTDIR
set -euo pipefail
KVT="$1"
OUT="$2"
HERE="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

python3 "$HERE/make_master.py" "$work/master.sgm"

build() {  # LANG NAME FILE [--french]
  local lang="$1" name="$2" file="$3"
  shift 3
  mkdir -p "$work/$lang"
  "$KVT" convert "$work/master.sgm" -d "$work/$lang" "$@" >/dev/null
  "$KVT" new "$work/$file" --name "$name" "$@" >/dev/null
  (cd "$work/$lang" && "$KVT" add "$work/$file" ./*.kvt --status 0 >/dev/null)
  # Edited versions of three sections, as the editor would store them.
  local h edit
  for h in 1 4 11; do
    "$KVT" cat "$work/$file" "$h" > "$work/edit.kvt"
    edit="$work/edited.kvt"
    sed -e 's/30 MPa/35 MPa/; s/seven days/ten days/; s/separate bins/four separate bins/' \
        -e 's/10 degrees/12 degrees/; s/10 degr/12 degr/; s/sept jours/dix jours/' \
        -e 's/bacs distincts/quatre bacs distincts/' "$work/edit.kvt" > "$edit"
    "$KVT" checkin "$work/$file" "$h" "$edit" >/dev/null
  done
  # A structured master, filtered into an editable version when opened.
  (cd "$HERE" && "$KVT" add "$work/$file" 07925_sealants.sgm >/dev/null)
  # An external entry: a section kept as its own document, titled in the
  # project's language.
  local external="Painting"
  if [ "$lang" = fr ]; then external="Peinturage"; fi
  cp "$HERE/../samples/09910_painting.kvt" "$work/$lang/09910_painting.kvt"
  (cd "$work/$lang" && "$KVT" add "$work/$file" 09910_painting.kvt --external --number 09910 --title "$external" >/dev/null)
  "$KVT" check "$work/$file" >/dev/null
  mkdir -p "$OUT"
  cp "$work/$file" "$OUT/$file.part"
  mv -f "$OUT/$file.part" "$OUT/$file"
}

build en "Riverside Community Centre" KVTPDemo.spp
build fr "Centre communautaire Riverside" JHWPDemo.spp --french
