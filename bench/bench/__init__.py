"""The bench's driver and report, one Python package.

    python3 -m bench ladder|matrix|answer|publish [OPTION...]
    python3 -m bench report FOLDER...
    python3 -m bench compare A B

bench/run.sh, bench/matrix.sh, bench/answer.sh, bench/publish.sh,
bench/report.sh and bench/compare.sh are its entries.
cli reads the command line and says what each mode takes; driver holds
the modes; plans their sizes and rounds; machine describes the machine
for the stamp; tables reads bench/tables once a run; build installs what a mode needs and builds each library's
contenders; jobs makes the inputs and runs the contenders (timed, under
callgrind or under strace), checking every answer. The report turns a
run's files into its tables, CSVs and charts: data reads the run's files;
text formats numbers and Markdown; verdicts holds the rule that decides a
ratio and how a ratio's interval is drawn; charts writes the gnuplot
scripts and has gnuplot draw them; profile reads callgrind's files and
splits them by layer; analysis decides every verdict and choice of a run
folder once; ladder, matrix and answer format an analysis as the
reports; report names a run folder's raw files and rewrites the rest
from them, and is the one way from the driver to the reports; publish
rewrites the docs' generated sections from a published run; compare
sets two runs' claims side by side.
"""
