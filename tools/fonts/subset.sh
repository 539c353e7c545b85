#!/usr/bin/env bash
# Cuts the UI fonts (DejaVu Sans, regular and bold) down to the characters the game can show:
# printable ASCII, Latin-1 and every other character found in assets/ and src/. The output in
# assets/fonts/ is committed; run this again when the text gains new characters.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
for p in fonts-dejavu-core python3-fonttools; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="${missing:-} $p"
done
if [ -n "${missing:-}" ]; then
  if [ "$(id -u)" = 0 ]; then SUDO=""; else SUDO=sudo; fi
  $SUDO apt-get update -qq && DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing
fi
text=$(mktemp)
trap 'rm -f "$text"' EXIT
python3 - "$root" > "$text" <<'PY'
import pathlib, re, sys
root = pathlib.Path(sys.argv[1])
chars = {chr(c) for c in range(0x20, 0x7F)} | {chr(c) for c in range(0xA0, 0x100)}
for folder in ("assets", "src"):
    for f in (root / folder).rglob("*"):
        if f.suffix in (".json", ".cpp", ".h"):
            text = f.read_text(encoding="utf-8", errors="ignore")
            chars |= {c for c in text if ord(c) > 0x7F}
            # Characters the code spells as escaped UTF-8 bytes ("\xE2\x9A\x99").
            for run in re.findall(r"(?:\\x[0-9A-Fa-f]{2})+", text):
                chars |= {c for c in bytes.fromhex(run.replace("\\x", "")).decode("utf-8", "ignore") if ord(c) > 0x7F}
print("".join(sorted(chars)))
PY
for face in DejaVuSans DejaVuSans-Bold; do
  /usr/bin/python3 -m fontTools.subset "/usr/share/fonts/truetype/dejavu/$face.ttf" --text-file="$text" \
    --output-file="$root/assets/fonts/$face.ttf" --layout-features='kern' --no-hinting --desubroutinize
done
ls -l "$root/assets/fonts"
