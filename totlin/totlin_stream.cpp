// totlin_stream: sum a count of signed 64-bit integers, reading and writing
// with the C++ standard streams.
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <new>
#include <string>

namespace fs = std::filesystem;
static const char *const prog = "totlin_stream";
static const char *const infile = "totlin.in", *const in_mode = "rt";
static const char *const outfile = "totlin.out", *const out_mode = "wt";

enum problem { none, not_integer, out_of_range };
[[noreturn]] static void bad_token(int item, long long count, problem why);

// alike: files
[[noreturn]] static void fail(const char *file, const char *what)
{
	std::fprintf(stderr, "%s: %s: %s\n", prog, file, what);
	std::exit(1);
}

// Cuts the output back to its last line end, in its last 64 bytes as lines
// are shorter, so that a failed write leaves whole lines.
[[noreturn]] static void write_failed()
{
	std::fprintf(stderr, "%s: %s: %s\n", prog, outfile, std::strerror(errno));
	std::error_code error;
	std::uintmax_t size = fs::is_regular_file(outfile, error) ? fs::file_size(outfile, error) : 0;
	char tail[64];
	std::streamsize n = std::streamsize(size < sizeof tail ? size : sizeof tail), kept = n;
	if (!error && n > 0 && std::ifstream(outfile, std::ios::binary).seekg(std::streamoff(size) - n).read(tail, n)) {
		while (kept > 0 && tail[kept - 1] != '\n')
			kept--;
		fs::resize_file(outfile, size - std::uintmax_t(n - kept), error);
	}
	std::_Exit(1);
}

// Opens both files before reporting, so that no earlier answer survives a
// missing input; never an output that reaches an input, /dev/stdin too.
static void open_files()
{
	int in_failed = std::freopen(infile, in_mode, stdin) ? 0 : errno;
	std::error_code in_error, out_error;
	fs::file_status in = fs::status(infile, in_error), out = fs::status(outfile, out_error);
	if (in_error && in.type() != fs::file_type::not_found)
		fail(infile, in_error.message().c_str());
	if (fs::is_regular_file(in) && out.type() != fs::file_type::not_found) {
		if (!out_error && fs::equivalent(infile, outfile, out_error))
			fail(outfile, ("is the same file as " + std::string(infile)).c_str());
		if (out_error)
			fail(outfile, out_error.message().c_str());
	}
	int out_failed = std::freopen(outfile, out_mode, stdout) ? 0 : errno;
	const char *file = in_failed ? infile : outfile;
	int error = in_failed ? in_failed : out_failed;
	// glibc closes the old stream after a failed open; where that was closed
	// already, its EBADF hides the open's error, which one more try tells.
	std::FILE *again = error == EBADF ? std::fopen(file, in_failed ? in_mode : out_mode) : nullptr;
	if (again)
		std::fclose(again);
	if (error)
		fail(file, std::strerror(error == EBADF && !again ? errno : error));
}
// end alike

// Extracts one integer, which must end at whitespace or the end of the
// input, and takes the byte after it, which costs less than looking at it.
// One out of range fails with the nearest limit stored. A read error can
// look like a number cut short. Inline: a call would cost more than the rest.
static inline problem extract(long long *value)
{
	bool extracted = static_cast<bool>(std::cin >> *value);
	bool range = !extracted && (*value == LLONG_MIN || *value == LLONG_MAX);
	int next = std::cin.rdbuf()->sbumpc();
	if (std::ferror(stdin))
		fail(infile, std::strerror(errno));
	if (!(extracted || range) || (next != EOF && !std::isspace(next)))
		return not_integer;
	return range ? out_of_range : none;
}

int main()
{
	open_files();
	// libc++ keeps a number's digits in memory: say when they do not fit.
	std::set_new_handler([] { fail(infile, std::strerror(ENOMEM)); });

	// Extracted wide and checked, so that a bad count reads as in totlin_scan.
	long long count = 0;
	problem why = extract(&count);
	if (why != none || count < INT_MIN || count > INT_MAX)
		bad_token(0, 0, why == none ? out_of_range : why);

	// Added as unsigned: wraps modulo 2^64 where signed overflow is undefined.
	unsigned long long sum = 0;
	long long value = 0;
	for (int index = 0; index < count; index++) {
		if ((why = extract(&value)) != none)
			bad_token(index + 1, count, why);
		sum += (unsigned long long)value;
	}

	// endl flushes, so a failed write shows in the stream's state here.
	if (!(std::cout << (long long)sum << std::endl))
		write_failed();
	return 0;
}

// alike: reading again
// Input that went wrong is read again from its start, to say where. The
// next byte is at line and column, from 1; LF, CR and CR LF end a line.
static long line = 1, column = 1;
static int last_byte = EOF;
static const char *const changed = "the input changed while it was read";

static int reread()
{
	int c = std::getc(stdin);
	if (c == EOF && std::ferror(stdin))
		fail(infile, std::strerror(errno));
	bool line_end = c == '\r' || (c == '\n' && last_byte != '\r');
	line += line_end;
	column = line_end ? 1 : column + (c != '\n' && c != EOF);
	last_byte = c;
	return c;
}

static int skip_space(int c)
{
	while (std::isspace(c))
		c = reread();
	return c;
}

// Where a token starts, and its first 32 bytes: no more are read at all.
struct token {
	long line, column;
	char text[33];
	int length;
	bool cut;
};

static token take_token(int c)
{
	token t{line, c == EOF ? column : column - 1, {}, 0, false};
	for (; c != EOF && !std::isspace(c) && !(t.cut = t.length == 32); c = reread())
		t.text[t.length++] = (char)c;
	return t;
}

// How a token reads as an integer from low to high, whole or before a tail:
// 0 not one, -1 under low, 1 over high; one in range means that the input
// has changed. A cut token is out of range where the first reading said so.
static int judge(const token &t, bool tail, long long low, long long high, bool range)
{
	if (t.cut)
		return range ? (t.text[0] == '-' ? -1 : 1) : 0;
	char *end;
	errno = 0;
	long long value = std::strtoll(t.text, &end, 10);
	if (end == t.text || (!tail && end != t.text + t.length))
		return 0;
	if (errno == ERANGE || value < low || value > high)
		return (errno == ERANGE ? value < 0 : value < low) ? -1 : 1;
	fail(infile, changed);
}

// Quotes bytes that are not printable ASCII, such as a NUL, as C escapes.
static void write_quoted(const token &t)
{
	std::fputc('"', stderr);
	for (int i = 0; i < t.length; i++) {
		unsigned char c = t.text[i];
		std::fprintf(stderr, c == '"' || c == '\\' ? "\\%c" : c > ' ' && c < 127 ? "%c" : "\\x%02x", c);
	}
	std::fputs(t.cut ? "\"..." : "\"", stderr);
}

static void report(const token &t, const char *what, const char *wrong)
{
	std::fprintf(stderr, "%s: %s:%ld:%ld: %s is %s%s", prog, infile, t.line, t.column, what,
	             t.length > 0 ? wrong : "missing", t.length > 0 ? ": " : "");
	if (t.length > 0)
		write_quoted(t);
	std::fputc('\n', stderr);
}
// end alike

// Reports token `item` of the input (0: the count, k: value k) as bad.
[[noreturn]] static void bad_token(int item, long long count, problem why)
{
	char what[64], wrong[32] = "not an integer";
	std::snprintf(what, sizeof what, item > 0 ? "value %d" : "count", item);
	// Input that cannot be read again, such as a pipe, keeps its secret.
	if (std::fseek(stdin, 0, SEEK_SET) != 0)
		fail(infile, std::strcat(what, " is missing, out of range or not an integer"));
	int c = skip_space(reread());
	for (int k = 0; k < item; k++, c = skip_space(c)) {
		if (c == EOF)
			fail(infile, changed);
		while (c != EOF && !std::isspace(c))
			c = reread();
	}
	token t = take_token(c);
	if (t.length == 0 && item > 0) {
		std::fprintf(stderr, "%s: %s:%ld:%ld: expected %lld value%s, found %d\n", prog, infile, t.line,
		             t.column, count, count == 1 ? "" : "s", item - 1);
		std::exit(1);
	}
	long long low = item > 0 ? LLONG_MIN : INT_MIN, high = item > 0 ? LLONG_MAX : INT_MAX;
	if (int side = judge(t, false, low, high, why == out_of_range))
		std::snprintf(wrong, sizeof wrong, side < 0 ? "under %lld" : "over %lld", side < 0 ? low : high);
	report(t, what, wrong);
	std::exit(1);
}
