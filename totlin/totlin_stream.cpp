// totlin_stream: sum a count of signed 64-bit integers, reading and writing
// with the C++ standard streams.
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>

static const char *const infile = "totlin.in";
static const char *const outfile = "totlin.out";

enum problem { none, missing, not_integer, out_of_range };
static const char *const problem_text[] = {"", "is missing", "is not an integer", "is out of range"};

[[noreturn]] static void fail(const char *file)
{
	fprintf(stderr, "totlin_stream: %s: %s\n", file, strerror(errno));
	exit(1);
}

[[noreturn, gnu::format(printf, 1, 2)]] static void bad_input(const char *fmt, ...)
{
	va_list ap;

	fprintf(stderr, "totlin_stream: %s: ", infile);
	va_start(ap, fmt);
	vfprintf(stderr, fmt, ap);
	va_end(ap);
	fputc('\n', stderr);
	exit(1);
}

// Extracts one integer. A failed extraction stores the type's limit for an
// out-of-range number, 0 for anything else, and nothing when only whitespace
// was left. A read error can look like a number cut short, so it is looked
// for even after a good extraction.
static problem extract(long long *value)
{
	*value = 0;
	bool extracted = static_cast<bool>(std::cin >> *value);
	if (ferror(stdin))
		fail(infile);
	if (extracted)
		return none;
	if (*value == LLONG_MAX || *value == LLONG_MIN)
		return out_of_range;
	return std::cin.eof() ? missing : not_integer;
}

// Whether the number just extracted ended at whitespace or the end of input,
// as a token must: "1-2" is one bad token, not the values 1 and -2. The
// character after the number is taken and not put back: whitespace would be
// skipped by the next extraction anyway, and anything else ends the run.
// Taking it costs less than looking at it, which a synchronised stream does
// by reading it and putting it back.
static bool token_ended()
{
	int next = std::cin.rdbuf()->sbumpc();
	if (next != EOF)
		return isspace(next);
	if (ferror(stdin))
		fail(infile);
	return true;
}

int main()
{
	// Open both before reporting, so that no earlier sum survives a
	// missing input file.
	bool in_ok = freopen(infile, "rt", stdin) != nullptr;
	int in_errno = errno;
	bool out_ok = freopen(outfile, "wt", stdout) != nullptr;
	if (!in_ok) {
		errno = in_errno;
		fail(infile);
	}
	if (!out_ok)
		fail(outfile);

	// Extracted wide and checked, so that every bad count reads the same
	// as in totlin_scan.
	long long count;
	if (problem p = extract(&count))
		bad_input("count %s", problem_text[p]);
	if (count < INT_MIN || count > INT_MAX)
		bad_input("count %s", problem_text[out_of_range]);
	if (!token_ended())
		bad_input("count %s", problem_text[not_integer]);

	// Added as unsigned: wraps modulo 2^64 where signed overflow is undefined.
	unsigned long long sum = 0;
	long long value;
	for (int index = 0; index < count; index++) {
		if (problem p = extract(&value)) {
			if (p == missing)
				bad_input("expected %lld value%s, found %d", count, count == 1 ? "" : "s", index);
			bad_input("value %d %s", index + 1, problem_text[p]);
		}
		if (!token_ended())
			bad_input("value %d %s", index + 1, problem_text[not_integer]);
		sum += (unsigned long long)value;
	}

	// endl flushes, so a failed write shows in the stream's state here.
	if (!(std::cout << (long long)sum << std::endl))
		fail(outfile);
	return 0;
}
