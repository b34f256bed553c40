// totlin_scan: sum a count of signed 64-bit integers, reading and writing
// with the C formatted I/O calls.
#include <cctype>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef _WIN32
#include <io.h>
#include <windows.h>
#endif

static const char *const prog = "totlin_scan";
static const char *const infile = "totlin.in", *const in_mode = "rt";
// Created if missing but not truncated on opening: it is emptied once it is
// known not to be the input.
static const char *const outfile = "totlin.out", *const out_mode = "at";

// alike: problems
// What is wrong with a number, and whether it must end at whitespace or may
// run into what follows, as a card count may run into its face letters.
enum problem { none, not_integer, out_of_range };
enum number_end { at_space, anywhere };
// end alike

[[noreturn]] static void bad_token(int item, long long count, problem why);

// alike: files
[[noreturn]] static void fail(const char *file, const char *what)
{
	std::fprintf(stderr, "%s: %s: %s\n", prog, file, what);
	std::exit(1);
}

// An open file's device and index, read from its descriptor, or found by
// its name for an input that cannot be opened. What is written to a file
// may reach what is read from it unless it is a character device.
struct file_id {
	unsigned long long device, index;
	bool regular, shared;
};
#ifdef _WIN32
#define O_NONBLOCK 0
#define O_NOCTTY 0
// Every file's inode is 0 here: its volume and file index tell it apart.
static bool identify(int fd, const char *name, file_id &id)
{
	HANDLE file = name ? CreateFileA(name, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
	                                 OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr)
	                   : (HANDLE)_get_osfhandle(fd);
	BY_HANDLE_FILE_INFORMATION info;
	bool known = file != INVALID_HANDLE_VALUE && GetFileInformationByHandle(file, &info);
	if (name && file != INVALID_HANDLE_VALUE)
		CloseHandle(file);
	if (known)
		id = {info.dwVolumeSerialNumber, (unsigned long long)info.nFileIndexHigh << 32 | info.nFileIndexLow,
		      !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY), true};
	return known;
}
#else
static bool identify(int fd, const char *name, file_id &id)
{
	struct stat st;
	if ((name ? stat(name, &st) : fstat(fd, &st)) != 0)
		return false;
	id = {(unsigned long long)st.st_dev, (unsigned long long)st.st_ino, S_ISREG(st.st_mode) != 0,
	      !S_ISCHR(st.st_mode)};
	return true;
}
#endif

// The output's own descriptor, held to the end, so that it is compared and
// cut without its name being looked up again; and the bytes of whole lines
// written to it, which is what a failed write leaves.
static int out_fd = -1;
static file_id out;
static long long written;

[[noreturn]] static void write_failed()
{
	std::fprintf(stderr, "%s: %s: %s\n", prog, outfile, std::strerror(errno));
	if (out.regular && ftruncate(out_fd, written) != 0)
		std::fprintf(stderr, "%s: %s: note: not cut back to whole lines: %s\n", prog, outfile,
		             std::strerror(errno));
	std::_Exit(1);
}

// Closes the output, where some file systems report a failed write, and
// ends the run: the runtime has no stream left to flush.
[[noreturn]] static void finish()
{
	if (std::fclose(stdout) != 0)
		write_failed();
	std::_Exit(0);
}

// Reopens stream onto file and returns 0 or the error. glibc closes the old
// stream after a failed open; where that was closed already, its EBADF
// hides the open's error, which one more try tells.
static int reopen(const char *file, const char *mode, std::FILE *stream)
{
	if (std::freopen(file, mode, stream))
		return 0;
	int error = errno;
	std::FILE *again = error == EBADF ? std::fopen(file, mode) : nullptr;
	if (again)
		std::fclose(again);
	return error == EBADF && !again ? errno : error;
}

// Opens both files before reporting, so that no earlier answer survives a
// failed run. The output is opened without truncating it and emptied only
// once it is known, as an open file, not to be the input. A missing input
// is never created through a link from the output.
static void open_files()
{
	std::set_new_handler([] { fail(infile, std::strerror(ENOMEM)); });
#ifdef SIGXFSZ
	std::signal(SIGXFSZ, SIG_IGN); // a write past the file size limit fails
#endif
	file_id in{};
	int in_error = reopen(infile, in_mode, stdin);
	if (in_error == ENOENT) {
		int fd = open(outfile, O_WRONLY | O_NONBLOCK | O_NOCTTY);
		fd = fd < 0 && errno == ENOENT ? open(outfile, O_WRONLY | O_CREAT | O_EXCL, 0666) : fd;
		if (fd >= 0 && identify(fd, nullptr, out) && out.regular && ftruncate(fd, 0) != 0)
			fail(outfile, std::strerror(errno));
		fail(infile, std::strerror(in_error));
	}
	// An input that cannot be told from the output leaves the output alone;
	// an open device may tell no identity, and is then no file.
	if (in_error && !identify(-1, infile, in))
		fail(infile, std::strerror(in_error));
	if (!in_error)
		identify(fileno(stdin), nullptr, in);
	int out_error = reopen(outfile, out_mode, stdout);
	if (out_error)
		fail(in_error ? infile : outfile, std::strerror(in_error ? in_error : out_error));
	if ((out_fd = dup(fileno(stdout))) < 0)
		fail(outfile, std::strerror(errno));
	if (identify(out_fd, nullptr, out) && in.shared && in.device == out.device && in.index == out.index) {
		std::fprintf(stderr, "%s: %s: is the same file as %s\n", prog, outfile, infile);
		std::exit(1);
	}
	if (out.regular && ftruncate(out_fd, 0) != 0)
		fail(outfile, std::strerror(errno));
	if (in_error)
		fail(infile, std::strerror(in_error));
}
// end alike

// Scans one integer, which must end at whitespace or the end of the input.
// glibc and MinGW-w64 set ERANGE for one out of range, glibc ENOMEM where
// its digits do not fit in memory. A read error can look like a number cut
// short. Inline: a call would cost more than the rest.
static inline problem read_number(long long *value)
{
	errno = 0;
	int got = std::scanf("%lld", value);
	int scanned = errno;
	int next = std::getc(stdin);
	if (std::ferror(stdin) || scanned == ENOMEM)
		fail(infile, std::strerror(std::ferror(stdin) ? errno : ENOMEM));
	if (got != 1 || (next != EOF && !std::isspace(next)))
		return not_integer;
	return scanned == ERANGE ? out_of_range : none;
}

// alike: summing
// Reads the count and sums that many values. The count is read wide and
// checked, as one beyond 32 bits would wrap; the values are added as
// unsigned, which wraps modulo 2^64 where signed overflow is undefined.
static unsigned long long sum_values()
{
	long long count = 0;
	problem why = read_number(&count);
	if (why != none || count < INT_MIN || count > INT_MAX)
		bad_token(0, 0, why == none ? out_of_range : why);
	unsigned long long sum = 0;
	long long value = 0;
	for (int index = 0; index < count; index++) {
		if ((why = read_number(&value)) != none)
			bad_token(index + 1, count, why);
		sum += (unsigned long long)value;
	}
	return sum;
}
// end alike

int main()
{
	open_files();
	unsigned long long sum = sum_values();
	if (std::printf("%lld\n", (long long)sum) < 0)
		write_failed();
	finish();
}

// alike: reading again
// Input that went wrong is read again from its start, to say where. The
// next byte is at line and column, from 1; LF, CR and CR LF end a line.
static long line = 1, column = 1;
static int last_byte = EOF;
static const char *const changed = "the input changed while it was read";

// Seeks the input back to its start to read it again, and says whether it
// could: an input that cannot seek, such as a pipe, cannot be read again.
static bool rewind_input()
{
	if (std::fseek(stdin, 0, SEEK_SET) == 0)
		return true;
	if (errno != ESPIPE)
		fail(infile, std::strerror(errno));
	return false;
}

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

// How a token reads as an integer from low to high: 0 not one, -1 under
// low, 1 over high; one in range means that the input has changed. A cut
// token is out of range where the first reading said so.
static int judge(const token &t, number_end end, long long low, long long high, problem why)
{
	if (t.cut)
		return why == out_of_range ? (t.text[0] == '-' ? -1 : 1) : 0;
	char *stop;
	errno = 0;
	long long value = std::strtoll(t.text, &stop, 10);
	if (stop == t.text || (end == at_space && stop != t.text + t.length))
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

// A message about a token; one that starts the file with a UTF-8
// byte-order mark says so, as the mark cannot be seen in an editor.
static void report(const token &t, const char *what, const char *wrong)
{
	std::fprintf(stderr, "%s: %s:%ld:%ld: %s is %s%s", prog, infile, t.line, t.column, what,
	             t.length > 0 ? wrong : "missing", t.length > 0 ? ": " : "");
	if (t.length > 0)
		write_quoted(t);
	if (t.line == 1 && t.column == 1 && std::strncmp(t.text, "\xef\xbb\xbf", 3) == 0)
		std::fputs(" (the file starts with a UTF-8 byte-order mark)", stderr);
	std::fputc('\n', stderr);
}
// end alike

// alike: bad token
// Reports token `item` of the input (0: the count, k: value k) as bad.
[[noreturn]] static void bad_token(int item, long long count, problem why)
{
	char what[64], wrong[32] = "not an integer";
	std::snprintf(what, sizeof what, item > 0 ? "value %d" : "count", item);
	if (!rewind_input())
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
	if (int side = judge(t, at_space, low, high, why))
		std::snprintf(wrong, sizeof wrong, side < 0 ? "under %lld" : "over %lld", side < 0 ? low : high);
	report(t, what, wrong);
	std::exit(1);
}
// end alike
