#!/usr/bin/env bash
# bench/report.sh FOLDER...: rewrites a run folder's generated files from its raw files; --help says more.
PYTHONPATH="$(dirname "${BASH_SOURCE[0]}")" exec python3 -B -m bench report "$@"
