// gen_pilefold: write a card-folding input of K test cases.
//
// usage: gen_pilefold K N Q INPUT
//
// Each test case deals N cards with random faces (U or D), folds them with
// N - 1 random fold letters (L or R) and asks Q random positions in 1..N.
// Cases vary in layout: letters spaced or run together, on one line or
// split over several, positions on one line or wrapped. A final 0 ends the
// input. Prints the number of lines a correct answer file has.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

namespace {

long long arg(const char *s, long long lo, long long hi, const char *what)
{
	char *end;
	long long v = strtoll(s, &end, 10);
	if (*end || v < lo || v > hi) {
		fprintf(stderr, "gen_pilefold: %s must be %lld..%lld\n", what, lo, hi);
		exit(2);
	}
	return v;
}

// Writes letter i of count, ending the line after every wrap letters and
// after the last one, else following it with a space when spaced.
void letter(FILE *out, char c, int i, int count, int wrap, bool spaced)
{
	fputc(c, out);
	if ((i + 1) % wrap == 0 || i + 1 == count)
		fputc('\n', out);
	else if (spaced)
		fputc(' ', out);
}

} // namespace

int main(int argc, char **argv)
{
	if (argc != 5) {
		fprintf(stderr, "usage: gen_pilefold K N Q INPUT\n");
		return 2;
	}
	long long k = arg(argv[1], 0, 100000000, "K");
	int n = int(arg(argv[2], 1, 100, "N"));
	int q = int(arg(argv[3], 0, 100000, "Q"));

	FILE *out = fopen(argv[4], "wb");
	if (!out) {
		fprintf(stderr, "gen_pilefold: %s: %s\n", argv[4], strerror(errno));
		return 1;
	}
	static char iobuf[1 << 20];
	setvbuf(out, iobuf, _IOFBF, sizeof iobuf);

	std::mt19937_64 rng(19930822);
	for (long long c = 0; c < k; c++) {
		uint64_t pick = rng();
		bool spaced = pick & 1;
		int wrap = 10 + int((pick >> 1) % 91); // letters or positions per line
		fprintf(out, "%d\n", n);
		for (int i = 0; i < n; i++)
			letter(out, rng() & 1 ? 'U' : 'D', i, n, wrap, spaced);
		for (int i = 0; i + 1 < n; i++)
			letter(out, rng() & 1 ? 'L' : 'R', i, n - 1, wrap, spaced);
		fprintf(out, "%d\n", q);
		for (int i = 0; i < q; i++)
			fprintf(out, "%d%c", 1 + int(rng() % uint64_t(n)),
			        (i + 1) % wrap == 0 || i + 1 == q ? '\n' : ' ');
	}
	fputs("0\n", out);
	if (ferror(out) || fclose(out) != 0) {
		fprintf(stderr, "gen_pilefold: %s: write failed\n", argv[4]);
		return 1;
	}
	printf("%lld\n", k * (1 + q));
	return 0;
}
