#!/usr/bin/env bash
# Renders the gallery page in headless Chromium and checks what the page's own
# script found: no script error, no non-numeric coordinate, as many dots in each
# card as its call returned points, and as many shapes in the rendered document
# as the page's source holds. Every export must have a drawing.
#
#   render_check.sh GALLERY LIBRARY EXPORTS_TXT WORK_DIR
#
# Exits 77 (skipped) when no chromium is installed.
set -euo pipefail
gallery=$1 library=$2 exports=$3 work=$4

browser=${CHROMIUM:-}
if [ -z "$browser" ]; then
  for name in chromium chromium-browser; do
    if command -v "$name" >/dev/null 2>&1; then browser=$(command -v "$name"); break; fi
  done
fi
if [ -z "$browser" ]; then
  echo "chromium not found: skipped"
  exit 77
fi

rm -rf "$work"
mkdir -p "$work"
page="$work/gallery.html"
"$gallery" --library "$library" --out "$page"

# The sandbox cannot start as root; anyone else keeps it.
flags=(--headless --disable-gpu --disable-quic --no-first-run --disable-background-networking
       --disable-component-update --disable-sync --user-data-dir="$work/profile")
if [ "$(id -u)" -eq 0 ]; then flags+=(--no-sandbox); fi

limit=()
if command -v timeout >/dev/null 2>&1; then limit=(timeout 120); fi
if ! "${limit[@]}" "$browser" "${flags[@]}" --dump-dom "file://$page" >"$work/dom.html" \
     2>"$work/chromium.log"; then
  echo "FAILED: chromium did not render the page; its log:"
  tail -n 20 "$work/chromium.log"
  exit 1
fi

body=$(grep -o '<body[^>]*>' "$work/dom.html" | head -n 1 || true)
attr() { printf '%s' "$body" | sed -n "s/.* $1=\"\\([^\"]*\\)\".*/\\1/p"; }
status=$(attr data-status) shapes=$(attr data-shapes) errors=$(attr data-errors)
cards=$(attr data-cards) drawn=$(attr data-exports)
if [ -z "$status" ]; then
  echo "FAILED: the page's check did not run (no data-status on <body>)"
  exit 1
fi
echo "rendered: status $status, $cards cards, $shapes shapes, $errors errors"

fail=0
if [ "$status" != ok ] || [ "$errors" != 0 ]; then
  echo "FAILED: the page reports errors:"
  grep -o '<div id="status"[^>]*>[^<]*' "$work/dom.html" || true
  fail=1
fi
# Counted in the source text, independently of the page's script and of the
# host's own tally.
written=$(grep -o '<\(circle\|ellipse\|line\|polyline\|polygon\|rect\|path\)[ />]' "$page" | wc -l)
if [ "$shapes" != "$written" ]; then
  echo "FAILED: $shapes shapes rendered, $written in the page source"
  fail=1
fi
while read -r name; do
  [ -n "$name" ] || continue
  case ",$drawn," in
    *",$name,"*) ;;
    *) echo "FAILED: no drawing calls $name"; fail=1 ;;
  esac
done <"$exports"
exit $fail
