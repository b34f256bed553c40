#!/usr/bin/env bash
# bench/publish.sh [OPTION...]: the harness's publish mode, bench/harness/bench.sh
# publish; bench/harness/bench.sh --help says what it does and takes.
exec "$(dirname "${BASH_SOURCE[0]}")/harness/bench.sh" publish "$@"
