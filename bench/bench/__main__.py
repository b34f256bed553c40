"""Entry: python3 -m bench MODE [OPTION...]; cli says what it takes."""

import sys

from .cli import main

main(sys.argv[1:])
