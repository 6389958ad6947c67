#!/usr/bin/env bash
# Start-up to an idle main menu (offscreen, a data disk of 51 clients) against a bare Qt
# application that only opens an empty window, measured in the same run with hyperfine.
set -euo pipefail
cd "$(dirname "$0")/.."
PROBE=build/bench/startup_probe
[ -x "$PROBE" ] || cmake --build build --target startup_probe -j2 >/dev/null
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
mkdir -p "$work/station"
export QT_QPA_PLATFORM=offscreen
"$PROBE" --make-disk "$work/disk"
printf '[Path]\nFilePath=%s\n' "$work/disk" >"$work/station/qortest.ini"
hyperfine -N --warmup 3 --runs "${RUNS:-30}" --export-json "$work/result.json" \
    -n bare "$PROBE --bare" -n station "$PROBE --station $work/station"
python3 - "$work/result.json" <<'PY'
import json, sys
r = {x["command"]: x for x in json.load(open(sys.argv[1]))["results"]}
bare, station = r["bare"]["median"] * 1000, r["station"]["median"] * 1000
print(f"median: bare {bare:.0f} ms, station {station:.0f} ms, ratio {station / bare:.2f}")
PY
