// totlin_scan: sum a count of signed 64-bit integers, reading and writing
// with the C formatted I/O calls.
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

static const char *const infile = "totlin.in";
static const char *const outfile = "totlin.out";

enum problem { none, missing, not_integer, out_of_range };
static const char *const problem_text[] = {"", "is missing", "is not an integer", "is out of range"};

[[noreturn]] static void fail(const char *file)
{
	fprintf(stderr, "totlin_scan: %s: %s\n", file, strerror(errno));
	exit(1);
}

[[noreturn, gnu::format(printf, 1, 2)]] static void bad_input(const char *fmt, ...)
{
	va_list ap;

	fprintf(stderr, "totlin_scan: %s: ", infile);
	va_start(ap, fmt);
	vfprintf(stderr, fmt, ap);
	va_end(ap);
	fputc('\n', stderr);
	exit(1);
}

// Scans one integer. "%lld" saturates an out-of-range value and sets ERANGE.
// A read error can look like a number cut short, so it is looked for even
// after a good scan.
static problem scan(long long *value)
{
	errno = 0;
	int got = scanf("%lld", value);
	if (ferror(stdin))
		fail(infile);
	if (got == 1)
		return errno == ERANGE ? out_of_range : none;
	return feof(stdin) ? missing : not_integer;
}

// Whether the number just scanned ended at whitespace or the end of input,
// as a token must: "1-2" is one bad token, not the values 1 and -2. The
// character after the number is taken and not put back: whitespace would be
// skipped by the next scan anyway, and anything else ends the run. That
// keeps the check to one getc a value.
static bool token_ended()
{
	int next = getc(stdin);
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

	// "%d" would wrap a count beyond 32 bits; scan it wide and check.
	long long count;
	if (problem p = scan(&count))
		bad_input("count %s", problem_text[p]);
	if (count < INT_MIN || count > INT_MAX)
		bad_input("count %s", problem_text[out_of_range]);
	if (!token_ended())
		bad_input("count %s", problem_text[not_integer]);

	// Added as unsigned: wraps modulo 2^64 where signed overflow is undefined.
	unsigned long long sum = 0;
	long long value;
	for (int index = 0; index < count; index++) {
		if (problem p = scan(&value)) {
			if (p == missing)
				bad_input("expected %lld value%s, found %d", count, count == 1 ? "" : "s", index);
			bad_input("value %d %s", index + 1, problem_text[p]);
		}
		if (!token_ended())
			bad_input("value %d %s", index + 1, problem_text[not_integer]);
		sum += (unsigned long long)value;
	}

	if (printf("%lld\n", (long long)sum) < 0 || fclose(stdout) != 0)
		fail(outfile);
	return 0;
}
