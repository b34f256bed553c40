#!/usr/bin/env bash
# bench/matrix.sh [OPTION...]: the harness's matrix mode, bench/harness/bench.sh
# matrix; bench/harness/bench.sh --help says what it does and takes.
exec "$(dirname "${BASH_SOURCE[0]}")/harness/bench.sh" matrix "$@"
