"""The bench's report: turns what the harness wrote into a run's folder
(times.csv, counts.csv, syscalls.csv, inputs.csv, stamp.txt, and the
callgrind files in its scratch folder) into tables, CSVs, the charts'
gnuplot scripts and the one-minute answer, and rewrites the docs' generated
sections from a published run.

    python3 -m report ladder TABLES OUT SCRATCH
    python3 -m report matrix TABLES OUT SCRATCH
    python3 -m report publish TABLES RESULTS ROOT

data reads the tables and the run's files; text formats numbers and
Markdown; verdicts holds the rule that decides a ratio; charts writes the
gnuplot scripts; profile reads callgrind's files and splits them by layer;
ladder, matrix and answer write the reports; publish the docs.
"""
