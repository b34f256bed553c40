// gen_lines: write the writing suite's input and the output expected of it.
//
// usage: gen_lines N INPUT EXPECTED
//
// INPUT gets the count N alone; EXPECTED the N lines that a rung of the
// writing suite must write, as pilefold writes its answers: "Pile k" first
// and after every hundred cards, "Card p is a face up n." (or "down") for
// the cards, p counting 1 to 100 within a pile. Which card is face up and
// its number follow from the line's index i: face up when i / 3 is even,
// the number i * 37 % 100 + 1, as each writing rung says; this
// generator formats the lines on its own, so a rung's output is checked
// against other code than its own.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

static FILE *open_or_die(const char *path)
{
	FILE *f = fopen(path, "wb");
	if (!f) {
		fprintf(stderr, "gen_lines: %s: %s\n", path, strerror(errno));
		exit(1);
	}
	return f;
}

static void close_or_die(FILE *f, const char *path)
{
	if (ferror(f) || fclose(f) != 0) {
		fprintf(stderr, "gen_lines: %s: write failed\n", path);
		exit(1);
	}
}

int main(int argc, char **argv)
{
	char *end;
	long n = argc == 4 ? strtol(argv[1], &end, 10) : -1;
	if (argc != 4 || *end || n < 0 || n > 1000000000) {
		fprintf(stderr, "usage: gen_lines N INPUT EXPECTED (N from 0 to 10^9)\n");
		return 2;
	}
	FILE *in = open_or_die(argv[2]);
	fprintf(in, "%ld\n", n);
	close_or_die(in, argv[2]);

	FILE *out = open_or_die(argv[3]);
	static char iobuf[1 << 20];
	setvbuf(out, iobuf, _IOFBF, sizeof iobuf);
	for (long i = 0; i < n; i++) {
		long j = i % 101;
		if (j == 0)
			fprintf(out, "Pile %ld\n", i / 101 + 1);
		else
			fprintf(out, "Card %ld is a face %s %ld.\n", j, (i / 3) % 2 == 0 ? "up" : "down",
			        i * 37 % 100 + 1);
	}
	close_or_die(out, argv[3]);
	return 0;
}
