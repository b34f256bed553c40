// totlin_scan: sum a count of signed 64-bit integers, reading and writing
// with the C formatted I/O calls.
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <sys/stat.h>
#endif

static const char *const infile = "totlin.in";
static const char *const outfile = "totlin.out";

[[noreturn]] static void fail(const char *file)
{
	fprintf(stderr, "totlin_scan: %s: %s\n", file, strerror(errno));
	exit(1);
}

// Whether path names the regular file that stream has open, which opening
// path for writing would empty. A device such as /dev/null may be both.
static bool same_file(FILE *stream, const char *path)
{
#ifdef _WIN32
	// Every file has the inode 0 here; the file index tells files apart.
	HANDLE named = CreateFileA(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
	                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
	if (named == INVALID_HANDLE_VALUE)
		return false;
	BY_HANDLE_FILE_INFORMATION a, b;
	bool same = GetFileInformationByHandle((HANDLE)_get_osfhandle(_fileno(stream)), &a) &&
	            GetFileInformationByHandle(named, &b) && a.dwVolumeSerialNumber == b.dwVolumeSerialNumber &&
	            a.nFileIndexHigh == b.nFileIndexHigh && a.nFileIndexLow == b.nFileIndexLow;
	CloseHandle(named);
	return same;
#else
	struct stat open, named;
	return fstat(fileno(stream), &open) == 0 && S_ISREG(open.st_mode) && stat(path, &named) == 0 &&
	       open.st_dev == named.st_dev && open.st_ino == named.st_ino;
#endif
}

// Scans one integer. How "%lld" reports a number out of range is up to the
// C library; glibc and MinGW-w64 store the nearest limit and set ERANGE. A
// read error can look like a number cut short, so it is looked for even
// after a good scan.
static bool scan(long long *value)
{
	errno = 0;
	int got = scanf("%lld", value);
	if (ferror(stdin))
		fail(infile);
	return got == 1 && errno != ERANGE;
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

// Where the next character read again from the input stands; lines and
// columns count from 1, columns in bytes.
static long line = 1, column = 1;

static int reread()
{
	int c = getc(stdin);
	if (c == '\n') {
		line++;
		column = 1;
	} else if (c != EOF) {
		column++;
	}
	return c;
}

// The bad token, read again: where it starts, its first 32 bytes as they
// stand, and whether it is an integer (an optional sign and digits, nothing
// else), with its sign and the first 20 of its significant digits.
struct token {
	long line, column;
	char text[32];
	int length;
	bool cut, integer, negative;
	char digits[20];
	int ndigits;
};

// Skips `skip` tokens of the input read again from the start and takes the
// next one; false when the input ends first.
static bool find_token(int skip, token *t)
{
	int c;
	for (int k = 0;; k++) {
		while (isspace(c = reread()))
			;
		if (c == EOF || k == skip)
			break;
		while (c != EOF && !isspace(c))
			c = reread();
	}
	*t = token{line, column - 1, {}, 0, false, c != EOF, c == '-', {}, 0};
	bool any_digit = false;
	for (int i = 0; c != EOF && !isspace(c); i++, c = reread()) {
		if (t->length < (int)sizeof t->text)
			t->text[t->length++] = (char)c;
		else
			t->cut = true;
		if (isdigit(c)) {
			any_digit = true;
			if ((t->ndigits > 0 || c != '0') && t->ndigits++ < (int)sizeof t->digits)
				t->digits[t->ndigits - 1] = (char)c;
		} else if (i > 0 || (c != '-' && c != '+')) {
			t->integer = false;
		}
	}
	if (ferror(stdin))
		fail(infile);
	t->integer = t->integer && any_digit;
	return t->length > 0;
}

// Reports the item-th token of the input (0: the count, k: value k) as bad
// and exits. Where it stands and what is wrong with it are found by reading
// the file again, so that good input costs nothing for them.
[[noreturn]] static void bad_token(int item, long long count)
{
	char name[32] = "count";
	if (item > 0)
		snprintf(name, sizeof name, "value %d", item);
	// Input that cannot be read again, such as a pipe, keeps its secret.
	if (fseek(stdin, 0, SEEK_SET) != 0) {
		fprintf(stderr, "totlin_scan: %s: %s is missing, out of range or not an integer\n", infile, name);
		exit(1);
	}
	token t;
	if (!find_token(item, &t)) {
		fprintf(stderr, "totlin_scan: %s:%ld:%ld: ", infile, line, column);
		if (item == 0)
			fprintf(stderr, "count is missing\n");
		else
			fprintf(stderr, "expected %lld value%s, found %d\n", count, count == 1 ? "" : "s", item - 1);
		exit(1);
	}

	fprintf(stderr, "totlin_scan: %s:%ld:%ld: %s", infile, t.line, t.column, name);
	const char *bound = item == 0 ? (t.negative ? "2147483648" : "2147483647")
	                              : (t.negative ? "9223372036854775808" : "9223372036854775807");
	int bound_digits = (int)strlen(bound);
	if (!t.integer || t.ndigits < bound_digits ||
	    (t.ndigits == bound_digits && memcmp(t.digits, bound, bound_digits) <= 0)) {
		fprintf(stderr, " is not an integer");
	} else {
		if (item == 0)
			fprintf(stderr, " %s%.*s%s", t.negative ? "-" : "", t.ndigits < 20 ? t.ndigits : 20, t.digits,
			        t.ndigits > 20 ? "..." : "");
		fprintf(stderr, " is %s%s", t.negative ? "under -" : "over ", bound);
	}

	// The token as it stands, bytes that are not printable ASCII as C
	// escapes, so that a byte-order mark, a NUL or a Ctrl-Z shows.
	fprintf(stderr, ": \"");
	for (int i = 0; i < t.length; i++) {
		unsigned char c = t.text[i];
		if (c == '"' || c == '\\')
			fprintf(stderr, "\\%c", c);
		else if (c > ' ' && c < 127)
			fputc(c, stderr);
		else
			fprintf(stderr, "\\x%02x", c);
	}
	fprintf(stderr, t.cut ? "\"...\n" : "\"\n");
	exit(1);
}

int main()
{
	// Open both before reporting, so that no earlier sum survives a
	// missing input file; but never open the input for writing.
	bool in_ok = freopen(infile, "rt", stdin) != nullptr;
	int in_errno = errno;
	if (in_ok && same_file(stdin, outfile)) {
		fprintf(stderr, "totlin_scan: %s: is the same file as %s\n", outfile, infile);
		exit(1);
	}
	bool out_ok = freopen(outfile, "wt", stdout) != nullptr;
	if (!in_ok) {
		errno = in_errno;
		fail(infile);
	}
	if (!out_ok)
		fail(outfile);

	// "%d" would wrap a count beyond 32 bits; scan it wide and check.
	long long count;
	if (!scan(&count) || !token_ended() || count < INT_MIN || count > INT_MAX)
		bad_token(0, 0);

	// Added as unsigned: wraps modulo 2^64 where signed overflow is undefined.
	unsigned long long sum = 0;
	long long value;
	for (int index = 0; index < count; index++) {
		if (!scan(&value) || !token_ended())
			bad_token(index + 1, count);
		sum += (unsigned long long)value;
	}

	if (printf("%lld\n", (long long)sum) < 0 || fclose(stdout) != 0)
		fail(outfile);
	return 0;
}
