// totlin_stream: sum a count of signed 64-bit integers, reading and writing
// with the C++ standard streams.
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>

using namespace std;

static const char *const infile = "totlin.in";
static const char *const outfile = "totlin.out";
static const char missing[] = "is missing";

[[noreturn]] static void fail(const char *file)
{
	fprintf(stderr, "totlin_stream: %s: %s\n", file, strerror(errno));
	exit(1);
}

[[noreturn]] static void bad_input(const char *fmt, ...)
{
	va_list ap;

	fprintf(stderr, "totlin_stream: %s: ", infile);
	va_start(ap, fmt);
	vfprintf(stderr, fmt, ap);
	va_end(ap);
	fputc('\n', stderr);
	exit(1);
}

// Extracts one integer and returns null, or what is wrong with the token.
// A failed extraction stores the type's limit for an out-of-range number,
// 0 for anything else, and nothing when only whitespace was left.
static const char *extract(long long *value)
{
	*value = 0;
	if (cin >> *value)
		return nullptr;
	if (*value == LLONG_MAX || *value == LLONG_MIN)
		return "is out of range";
	if (ferror(stdin))
		fail(infile);
	return cin.eof() ? missing : "is not an integer";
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
	if (const char *why = extract(&count))
		bad_input("count %s", why);
	if (count < INT_MIN || count > INT_MAX)
		bad_input("count is out of range");

	// Added as unsigned: wraps modulo 2^64 where signed overflow is undefined.
	unsigned long long sum = 0;
	long long value;
	for (int index = 0; index < count; index++) {
		if (const char *why = extract(&value)) {
			if (why == missing)
				bad_input("expected %lld values, found %d", count, index);
			bad_input("value %d %s", index + 1, why);
		}
		sum += (unsigned long long)value;
	}

	if (!(cout << (long long)sum << endl))
		fail(outfile);
	return 0;
}
