"""Entry: python3 -m bench MODE [OPTION...]; driver says what it takes."""

import sys

from .driver import main

main(sys.argv[1:])
