// gen_totlin: write a summation input of N values and its expected answer.
//
// usage: gen_totlin [--digits LO-HI | --shape SHAPE] N INPUT EXPECTED
//        gen_totlin --breaking SHIFT INPUT EXPECTED
//
// The values are uniform over the whole signed 64-bit range, drawn from a
// fixed-seed mt19937_64 (whose output the language fixes), so every machine
// gets the same file. With --digits each value has LO to HI digits instead
// (1 <= LO <= HI <= 18), every count of digits equally likely, and a minus
// sign half the time. The count stands alone on the first line; each value
// is followed by whitespace drawn for it alone from a second fixed-seed
// generator, so that a parser cannot learn the layout: a space, a line
// end, a tab, three spaces, or a blank line and two spaces to start the
// next. --shape names one of the shapes the bench times: short (1 to 2
// digits), mid (9 to 11), long (the whole range), and spaced (the whole
// range, each value followed by 15 blanks, mostly spaces, with tabs and
// line ends, each of the 15 drawn afresh).
// EXPECTED gets the sum as the summation programs write it, added modulo
// 2^64 and printed as signed.
//
// --breaking writes instead one of 40 inputs (SHIFT 0 to 39) built to break
// a parser that reads several bytes at a time, each a little over 2 MiB so
// that a reader's 1 MiB buffer fills at least twice. After a count line of
// fixed length, SHIFT blanks move the values by one byte per shift, so
// that across the 32 inputs each token of the first MiB meets each offset
// of a 32-byte block. The values come in sections: 20-character signed
// tokens (a sign and 19 digits) one blank apart, and 19-digit tokens two
// blanks apart (among them CR LF), so that in 32 neighbours every offset
// of a block starts one and a sign falls in a block's last byte; the
// extremes (-9223372036854775808, +0000000000000000001, -0, ...); runs of
// INT64_MAX and INT64_MIN whose sum wraps; short tokens with and without
// signs and leading zeros; single digits packed one blank apart; tokens
// between runs of 100 spaces, of mixed whitespace (tab, VT, FF, CR, LF) and
// blank lines; and tokens of 20 to 70 digits, leading zeros past the 19th,
// with and without signs. The first read's 1 MiB ends inside a chosen
// token: for shifts 0 to 20 a 20-character signed one, with the first SHIFT
// of its characters before the end; for 21 to 31 a 19-digit one, with 0,
// 2, ..., 16 or all 19 digits before it, or all and the CR of the CR LF
// after it; for 32 to 37 one of 40 digits, with a sign for odd shifts,
// starting 33 to 38 bytes before the end; for 38 and 39 one longer than a
// reader's 1 MiB buffer, starting 100 bytes before. SHIFT % 4 picks how the
// input ends: 0 with values past the count,
// 1 with the last token at the very end of the file, 2 with fewer values
// than the count, 3 with a run of blanks. The expected sum is added up
// from the values as they are drawn, not read back from the text.
#include <cerrno>
#include <charconv>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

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

// An input of --breaking: its text after the count line, and the sum and
// number of the values it holds.
struct Breaking {
	std::string text;
	std::mt19937_64 rng;
	uint64_t sum = 0;
	long long values = 0;
	bool counted = true; // whether values go into the sum and the count
	size_t header;       // the length of the count line

	Breaking(int shift, size_t header) : rng(20240611 + uint64_t(shift)), header(header)
	{
	}
	size_t offset() const
	{
		return header + text.size();
	}
	uint64_t below(uint64_t n)
	{
		return rng() % n;
	}
	void blanks(const char *s)
	{
		text += s;
	}
	// A token of width digits (leading zeros as needed) for the magnitude,
	// after sign (0 for none), as a value.
	void value(char sign, uint64_t magnitude, int width)
	{
		std::string digits(size_t(width), '0');
		uint64_t rest = magnitude;
		for (int i = width - 1; i >= 0 && rest > 0; i--, rest /= 10)
			digits[size_t(i)] = char('0' + rest % 10);
		if (sign)
			text += sign;
		text += digits;
		if (counted) {
			sum += sign == '-' ? 0 - magnitude : magnitude;
			values++;
		}
	}
	// A magnitude of at most digits digits that a signed token may hold.
	uint64_t magnitude(int digits)
	{
		if (digits >= 19)
			return rng() >> 1;
		uint64_t limit = 1;
		for (int i = 0; i < digits; i++)
			limit *= 10;
		return below(limit);
	}
	char any_sign()
	{
		static const char signs[] = {'-', '+', 0};
		return signs[below(3)];
	}
	void signed20()
	{
		char sign = below(2) ? '-' : '+';
		value(sign, magnitude(19), 19);
	}
	// A token of exactly width characters (1 to 20) and one blank.
	void filler(int width)
	{
		if (width == 20)
			signed20();
		else
			value(0, magnitude(width), width);
		blanks(" ");
	}
	void section(int kind);
};

// One section of values, each followed by whitespace.
void Breaking::section(int kind)
{
	static const char *const one_blank[] = {" ", "\t", "\n", "\v", "\f", "\r"};
	static const char *const two_blanks[] = {"\r\n", "  ", " \t", "\t\n", "\v\f", "\n\n", "\f\r"};
	static const char *const extremes[] = {
	        "-9223372036854775808",
	        "9223372036854775807",
	        "+9223372036854775807",
	        "-9223372036854775807",
	        "+0000000000000000001",
	        "-0000000000000000001",
	        "0000000000000000000",
	        "0000000000000000009",
	        "1000000000000000000",
	        "-1000000000000000000",
	        "0",
	        "-0",
	        "+0",
	        "1",
	        "-1",
	        "+1",
	};
	switch (kind) {
	case 0: // 20 characters and one blank: 21 bytes, odd, so 32 in a row start at every offset of a block
		for (int i = 0; i < 40; i++) {
			signed20();
			blanks(one_blank[below(6)]);
		}
		break;
	case 1: // 19 digits and two blanks, CR LF among them
		for (int i = 0; i < 40; i++) {
			value(0, magnitude(19), 19);
			blanks(two_blanks[below(7)]);
		}
		break;
	case 2: // the extremes, written as they are
		for (const char *e : extremes) {
			char sign = e[0] == '-' || e[0] == '+' ? e[0] : 0;
			const char *digits = sign ? e + 1 : e;
			value(sign, strtoull(digits, nullptr, 10), int(strlen(digits)));
			blanks(below(2) ? " " : "\n");
		}
		break;
	case 3: // sums that wrap: INT64_MAX 30 times, then INT64_MIN 20 times
		for (int i = 0; i < 30; i++) {
			value(0, INT64_MAX, 19);
			blanks("\n");
		}
		for (int i = 0; i < 20; i++) {
			value('-', uint64_t(INT64_MAX) + 1, 19);
			blanks(" ");
		}
		break;
	case 4: // short tokens, signs and leading zeros, one blank apart
		for (int i = 0; i < 200; i++) {
			int digits = 1 + int(below(18));
			int width = digits + int(below(20 - uint64_t(digits)));
			char sign = any_sign();
			value(sign, magnitude(digits), width);
			blanks(" ");
		}
		break;
	case 5: // single digits one blank apart: 32 tokens end in 64 bytes
		for (int i = 0; i < 100; i++) {
			char sign = i % 7 == 0 ? any_sign() : 0;
			value(sign, below(10), 1);
			blanks(" ");
		}
		break;
	case 7: // long tokens: leading zeros past 19 digits, with and without signs
		for (int i = 0; i < 40; i++) {
			int digits = 1 + int(below(19));
			char sign = any_sign();
			value(sign, magnitude(digits), 20 + int(below(51)));
			blanks(one_blank[below(6)]);
		}
		break;
	default: // long runs of whitespace and blank lines
		for (int i = 0; i < 8; i++) {
			char sign = any_sign();
			value(sign, magnitude(19), 19);
			text.append(100, ' ');
			int digits = 1 + int(below(19));
			sign = any_sign();
			value(sign, magnitude(digits), 19);
			for (int k = 0; k < 100; k++)
				text += " \t\n\v\f\r"[below(6)];
			sign = any_sign();
			value(sign, magnitude(19), 19);
			blanks(i % 2 ? "\n\n\n" : "\r\n\r\n");
		}
		break;
	}
}

// Writes the input of --breaking SHIFT and its expected answer.
void write_breaking(int shift, const char *input, const char *expected)
{
	const long long mib = 1 << 20;
	const size_t header = 24; // the count, blanks, then '\n'
	Breaking in(shift, header);
	for (int i = 0; i < shift; i++)
		in.text += " \t\v\f\r\n"[i % 6];

	int kind = 0;
	while (in.offset() < size_t(mib - 8192))
		in.section(kind++ % 8);

	// The token across the end of the first read, at split characters
	// before it: 20 characters and a sign for shifts up to 20, 19 digits to
	// 31, whose CR LF after it splits when split is one past its end, then
	// 40 digits, and then more than the buffer holds.
	static const int unsigned_split[11] = {0, 2, 4, 6, 8, 10, 12, 14, 16, 19, 20};
	bool signed_one = shift <= 20;
	int split = signed_one ? shift : shift <= 31 ? unsigned_split[shift - 21] : shift <= 37 ? shift + 1 : 100;
	size_t start = size_t(mib - split);
	while (start - in.offset() >= 42)
		in.filler(20);
	while (in.offset() < start) {
		size_t gap = start - in.offset();
		if (gap == 1)
			in.blanks(" ");
		else
			in.filler(gap - 1 < 20 ? int(gap - 1) : 20);
	}
	if (in.offset() != start) {
		fprintf(stderr, "gen_totlin: the token across 1 MiB is misplaced\n");
		exit(1);
	}
	if (shift >= 38)
		in.value(shift % 2 ? '-' : 0, in.magnitude(19), int(mib) + 300000);
	else if (shift >= 32)
		in.value(shift % 2 ? '-' : 0, in.magnitude(19), 40);
	else if (signed_one && shift % 4 == 0)
		in.value('-', uint64_t(INT64_MAX) + 1, 19);
	else if (signed_one && shift % 4 == 1)
		in.value('+', 1, 19);
	else if (signed_one)
		in.signed20();
	else
		in.value(0, shift % 2 ? uint64_t(INT64_MAX) : in.magnitude(19), 19);
	in.blanks("\r\n");

	while (in.offset() < size_t(2 * mib + 65536))
		in.section(kind++ % 8);

	long long count = in.values;
	switch (shift % 4) {
	case 0: // values past the count, left out of the sum
		in.counted = false;
		in.section(0);
		in.section(4);
		break;
	case 1: // the last token at the very end
		in.value('-', in.magnitude(19), 19);
		count++;
		break;
	case 2: // fewer values than the count
		count += 7;
		break;
	default: // a run of blanks at the end
		in.text.append(100, ' ');
		break;
	}

	FILE *f = open_or_die(input);
	char head[32];
	int n = snprintf(head, sizeof head, shift % 2 ? "%010lld" : "%lld", count);
	fwrite(head, 1, size_t(n), f);
	for (size_t i = size_t(n); i + 1 < header; i++)
		fputc(' ', f);
	fputc('\n', f);
	fwrite(in.text.data(), 1, in.text.size(), f);
	close_or_die(f, input);

	FILE *ex = open_or_die(expected);
	fprintf(ex, "%" PRId64 "\n", int64_t(in.sum));
	close_or_die(ex, expected);
}

// The shapes of input that --shape names.
struct Shape {
	const char *name;
	int lo, hi; // as --digits; 0 for the whole range
	bool spaced;
};
const Shape shapes[] = {{"short", 1, 2, false}, {"mid", 9, 11, false}, {"long", 0, 0, false}, {"spaced", 0, 0, true}};

} // namespace

int main(int argc, char **argv)
{
	if (argc == 5 && strcmp(argv[1], "--breaking") == 0) {
		char *end;
		long shift = strtol(argv[2], &end, 10);
		if (*end || shift < 0 || shift > 39) {
			fprintf(stderr, "gen_totlin: SHIFT must be 0..39\n");
			return 2;
		}
		write_breaking(int(shift), argv[3], argv[4]);
		return 0;
	}
	int lo = 0, hi = 0; // no --digits: the whole 64-bit range
	bool spaced = false;
	if (argc == 6 && strcmp(argv[1], "--shape") == 0) {
		const Shape *shape = nullptr;
		for (const Shape &s : shapes)
			if (strcmp(argv[2], s.name) == 0)
				shape = &s;
		if (!shape) {
			fprintf(stderr, "gen_totlin: --shape needs short, mid, long or spaced\n");
			return 2;
		}
		lo = shape->lo;
		hi = shape->hi;
		spaced = shape->spaced;
		argc -= 2;
		argv += 2;
	} else if (argc == 6 && strcmp(argv[1], "--digits") == 0) {
		char extra;
		if (sscanf(argv[2], "%d-%d%c", &lo, &hi, &extra) != 2 || lo < 1 || hi < lo || hi > 18) {
			fprintf(stderr, "gen_totlin: --digits needs LO-HI with 1 <= LO <= HI <= 18\n");
			return 2;
		}
		argc -= 2;
		argv += 2;
	}
	if (argc != 4) {
		fprintf(stderr, "usage: gen_totlin [--digits LO-HI | --shape SHAPE] N INPUT EXPECTED\n"
		                "       gen_totlin --breaking SHIFT INPUT EXPECTED\n");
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

	// The values and the whitespace come from generators of their own, so
	// that the values are those of a shape whatever follows them.
	std::mt19937_64 rng(20240611), blank_rng(19700101);
	uint64_t sum = 0;
	char tok[32];
	for (long long i = 0; i < n; i++) {
		uint64_t raw = lo ? shaped(rng, lo, hi) : rng();
		sum += raw;
		auto r = std::to_chars(tok, tok + sizeof tok, int64_t(raw));
		fwrite(tok, 1, size_t(r.ptr - tok), in);
		uint64_t blank = blank_rng();
		if (spaced) { // 15 blanks, each drawn from 4 bits of its own
			for (int k = 0; k < 15; k++)
				fputc(" \t  \n   \t   \r\n  "[(blank >> (4 * k)) % 16], in);
			continue;
		}
		// One of five separators, drawn for each value on its own: a space
		// (11 in 32), a line end (9), a tab (5), three spaces (3), or a
		// blank line and the next line's two leading spaces (4).
		static const char *const separators[] = {" ", "\n", "\t", "   ", "\n\n  "};
		static const unsigned char pick[32] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1,
		                                       1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 4, 4, 4, 4};
		const char *separator = separators[pick[blank % 32]];
		fputs(separator, in);
		if (i + 1 == n && separator[0] != '\n') // the last line ends too
			fputc('\n', in);
	}
	close_or_die(in, argv[2]);

	FILE *ex = open_or_die(argv[3]);
	fprintf(ex, "%" PRId64 "\n", int64_t(sum));
	close_or_die(ex, argv[3]);
	return 0;
}
