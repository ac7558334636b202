#!/usr/bin/env bash
# Writes again the real .xlsx and .docx seeds of the list and template fuzz targets into
# tests/fuzz/corpus/ with BUILD/tests/write_fuzz_seeds (built by `make build`), then, when
# LibreOffice is at hand, the list and the report as LibreOffice saves them: usage
# scripts/fuzz-seeds.sh [BUILD_DIR]. The seeds are committed; run this when what writes them changes.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
corpus=tests/fuzz/corpus

"$build/tests/write_fuzz_seeds" "$corpus"

if ! command -v soffice > /dev/null; then
  echo "fuzz-seeds: no soffice, the LibreOffice copies stay as they were"
  exit 0
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A profile of its own, so a LibreOffice the user has open is neither used nor disturbed.
convert() {  # convert <source> <format> <target>
  soffice -env:UserInstallation="file://$work/profile" --headless --convert-to "$2" --outdir "$work" "$PWD/$1" \
    > /dev/null 2>&1
  mv "$work/$(basename "${1%.*}").$2" "$3"
}
convert "$corpus/list_reader/real_list_hidden_sheet_and_formulas.xlsx" xlsx "$corpus/list_reader/libreoffice_list.xlsx"
convert "$corpus/template_replace/real_report_in_the_making.docx" docx "$corpus/template_replace/libreoffice_report.docx"
ls -l "$corpus/list_reader" "$corpus/template_replace"
