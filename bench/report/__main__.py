"""Entry: python3 -m report MODE TABLES DIR DIR (see the package's doc)."""

import sys

from . import ladder, matrix, publish

MODES = {"ladder": ladder.main, "matrix": matrix.main, "publish": publish.main}

if len(sys.argv) != 5 or sys.argv[1] not in MODES:
    sys.exit("usage: python3 -m report ladder|matrix|publish TABLES DIR DIR")
MODES[sys.argv[1]](*sys.argv[2:])
