// gen_totlin: write a summation input of N values and its expected answer.
//
// usage: gen_totlin [--digits LO-HI] N INPUT EXPECTED
//
// The values are uniform over the whole signed 64-bit range, drawn from a
// fixed-seed mt19937_64 (whose output the language fixes), so every machine
// gets the same file. With --digits each value has LO to HI digits instead
// (1 <= LO <= HI <= 18), every count of digits equally likely, and a minus
// sign half the time. The count stands alone on the first line; the values
// follow in runs of varying layout: one per line, several per line split by
// single spaces, by tabs, or by runs of blanks with blank lines between.
// EXPECTED gets the sum as the summation programs write it, added modulo
// 2^64 and printed as signed.
#include <cerrno>
#include <charconv>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

namespace {

FILE *open_or_die(const char *path)
{
	FILE *f = fopen(path, "wb");
	if (!f) {
		fprintf(stderr, "gen_totlin: %s: %s\n", path, strerror(errno));
		exit(1);
	}
	return f;
}

void close_or_die(FILE *f, const char *path)
{
	if (ferror(f) || fclose(f) != 0) {
		fprintf(stderr, "gen_totlin: %s: write failed\n", path);
		exit(1);
	}
}

// A value of lo..hi digits, as --digits asks.
uint64_t shaped(std::mt19937_64 &rng, int lo, int hi)
{
	int digits = lo + int(rng() % uint64_t(hi - lo + 1));
	uint64_t low = 1;
	for (int i = 1; i < digits; i++)
		low *= 10;
	uint64_t magnitude = digits == 1 ? rng() % 10 : low + rng() % (9 * low);
	return rng() & 1 ? 0 - magnitude : magnitude;
}

} // namespace

int main(int argc, char **argv)
{
	int lo = 0, hi = 0; // no --digits: the whole 64-bit range
	if (argc == 6 && strcmp(argv[1], "--digits") == 0) {
		char extra;
		if (sscanf(argv[2], "%d-%d%c", &lo, &hi, &extra) != 2 || lo < 1 || hi < lo || hi > 18) {
			fprintf(stderr, "gen_totlin: --digits needs LO-HI with 1 <= LO <= HI <= 18\n");
			return 2;
		}
		argc -= 2;
		argv += 2;
	}
	if (argc != 4) {
		fprintf(stderr, "usage: gen_totlin [--digits LO-HI] N INPUT EXPECTED\n");
		return 2;
	}
	char *end;
	long long n = strtoll(argv[1], &end, 10);
	if (*end || n < 0 || n > INT32_MAX) {
		fprintf(stderr, "gen_totlin: N must be 0..%d\n", INT32_MAX);
		return 2;
	}

	FILE *in = open_or_die(argv[2]);
	static char iobuf[1 << 20];
	setvbuf(in, iobuf, _IOFBF, sizeof iobuf);
	fprintf(in, "%lld\n", n);

	std::mt19937_64 rng(20240611);
	uint64_t sum = 0;
	char tok[32];
	long long left = n;
	while (left > 0) {
		// A run of values in one layout.
		uint64_t pick = rng();
		int layout = int(pick % 4);
		long long run = 1 + (long long)((pick >> 8) % 64);
		int per_line = 2 + int((pick >> 16) % 15);
		if (run > left)
			run = left;
		for (long long i = 0; i < run; i++) {
			uint64_t raw = lo ? shaped(rng, lo, hi) : rng();
			sum += raw;
			auto r = std::to_chars(tok, tok + sizeof tok, int64_t(raw));
			bool last_on_line = (i + 1) % per_line == 0 || i + 1 == run;
			switch (layout) {
			case 0: // one per line
				fwrite(tok, 1, size_t(r.ptr - tok), in);
				fputc('\n', in);
				break;
			case 1: // several per line, single spaces
				fwrite(tok, 1, size_t(r.ptr - tok), in);
				fputc(last_on_line ? '\n' : ' ', in);
				break;
			case 2: // several per line, tabs
				fwrite(tok, 1, size_t(r.ptr - tok), in);
				fputc(last_on_line ? '\n' : '\t', in);
				break;
			default: // ragged blanks, leading spaces, blank lines
				if (i % per_line == 0)
					fputs("  ", in);
				fwrite(tok, 1, size_t(r.ptr - tok), in);
				fputs(last_on_line ? "\n\n" : "   ", in);
				break;
			}
		}
		left -= run;
	}
	close_or_die(in, argv[2]);

	FILE *ex = open_or_die(argv[3]);
	fprintf(ex, "%" PRId64 "\n", int64_t(sum));
	close_or_die(ex, argv[3]);
	return 0;
}
