#!/usr/bin/env bash
# bench/run.sh [OPTION...]: the harness's ladder mode, bench/harness/bench.sh
# ladder; bench/harness/bench.sh --help says what it does and takes.
exec "$(dirname "${BASH_SOURCE[0]}")/harness/bench.sh" ladder "$@"
