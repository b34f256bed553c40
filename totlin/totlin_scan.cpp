// totlin_scan: sum a count of signed 64-bit integers, reading and writing
// with the C formatted I/O calls.
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

static const char *const infile = "totlin.in";
static const char *const outfile = "totlin.out";
static const char missing[] = "is missing";

[[noreturn]] static void fail(const char *file)
{
	fprintf(stderr, "totlin_scan: %s: %s\n", file, strerror(errno));
	exit(1);
}

[[noreturn]] static void bad_input(const char *fmt, ...)
{
	va_list ap;

	fprintf(stderr, "totlin_scan: %s: ", infile);
	va_start(ap, fmt);
	vfprintf(stderr, fmt, ap);
	va_end(ap);
	fputc('\n', stderr);
	exit(1);
}

// Scans one integer and returns null, or what is wrong with the token.
// "%lld" saturates an out-of-range value and sets ERANGE.
static const char *scan(long long *value)
{
	errno = 0;
	int got = scanf("%lld", value);
	if (got == 1)
		return errno == ERANGE ? "is out of range" : nullptr;
	if (ferror(stdin))
		fail(infile);
	return feof(stdin) ? missing : "is not an integer";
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
	if (const char *why = scan(&count))
		bad_input("count %s", why);
	if (count < INT_MIN || count > INT_MAX)
		bad_input("count is out of range");

	// Added as unsigned: wraps modulo 2^64 where signed overflow is undefined.
	unsigned long long sum = 0;
	long long value;
	for (int index = 0; index < count; index++) {
		if (const char *why = scan(&value)) {
			if (why == missing)
				bad_input("expected %lld values, found %d", count, index);
			bad_input("value %d %s", index + 1, why);
		}
		sum += (unsigned long long)value;
	}

	if (printf("%lld\n", (long long)sum) < 0 || fclose(stdout) != 0)
		fail(outfile);
	return 0;
}
