// totlin_stream: sum a count of signed 64-bit integers, reading and writing
// with the C++ standard streams.
#include <cctype>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <new>

#include <fcntl.h>
#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

static const char *const prog = "totlin_stream";
static const char *const infile = "totlin.in", *const in_mode = "rt";
// The output is created if missing but not truncated on opening: it is
// emptied once it is known not to be the input.
static const char *const outfile = "totlin.out", *const out_mode = "at";

enum problem { none, not_integer, out_of_range };
[[noreturn]] static void bad_token(int item, long long count, problem why);

// alike: files
[[noreturn]] static void fail(const char *file, const char *what)
{
	std::fprintf(stderr, "%s: %s: %s\n", prog, file, what);
	std::exit(1);
}

// An open file's device and index, from its descriptor, or from its name
// for an input that cannot be opened. What is written to a file may reach
// what is read from it unless it is a character device such as /dev/null.
struct file_id {
	unsigned long long device, index;
	bool regular, shared;
};
#ifdef _WIN32
static bool identify(HANDLE file, file_id &id)
{
	BY_HANDLE_FILE_INFORMATION info;
	if (!GetFileInformationByHandle(file, &info))
		return false;
	id = {info.dwVolumeSerialNumber, (unsigned long long)info.nFileIndexHigh << 32 | info.nFileIndexLow,
	      !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY), true};
	return true;
}

static bool identify(int fd, file_id &id)
{
	return identify((HANDLE)_get_osfhandle(fd), id);
}

static bool identify(const char *name, file_id &id)
{
	HANDLE file = CreateFileA(name, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
	                          OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
	bool known = file != INVALID_HANDLE_VALUE && identify(file, id);
	if (file != INVALID_HANDLE_VALUE)
		CloseHandle(file);
	return known;
}

static bool cut(int fd, long long length)
{
	return _chsize_s(fd, length) == 0;
}

static int open_existing(const char *name, int flags)
{
	return _open(name, _O_WRONLY | flags, _S_IREAD | _S_IWRITE);
}
#else
static bool identify(const struct stat &st, file_id &id)
{
	id = {(unsigned long long)st.st_dev, (unsigned long long)st.st_ino, S_ISREG(st.st_mode) != 0,
	      !S_ISCHR(st.st_mode)};
	return true;
}

static bool identify(int fd, file_id &id)
{
	struct stat st;
	return fstat(fd, &st) == 0 && identify(st, id);
}

static bool identify(const char *name, file_id &id)
{
	struct stat st;
	return stat(name, &st) == 0 && identify(st, id);
}

static bool cut(int fd, long long length)
{
	return ftruncate(fd, length) == 0;
}

// Never waits for a reader of a named pipe.
static int open_existing(const char *name, int flags)
{
	return open(name, O_WRONLY | O_NONBLOCK | O_NOCTTY | flags, 0666);
}
#endif

// The output's descriptor, held from its opening to the end, so that it is
// compared and cut without its name being looked up again; and how many
// bytes of whole lines it holds, which a failed write leaves.
static int out_fd = -1;
static file_id out;
static long long written;

[[noreturn]] static void write_failed()
{
	int error = errno;
	std::fprintf(stderr, "%s: %s: %s\n", prog, outfile, std::strerror(error));
	if (out.regular && !cut(out_fd, written))
		std::fprintf(stderr, "%s: %s: note: not cut back to its whole lines: %s\n", prog, outfile,
		             std::strerror(errno));
	std::_Exit(1);
}

// Closes the output, where some file systems report a failed write. The
// standard streams end here, before the runtime's own flush of them.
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
// failed run. The output is opened without truncating it, compared with the
// input as open files, and only then emptied: never an output that reaches
// the input. A missing input is never created through the output.
static void open_files()
{
	std::set_new_handler([] { fail(infile, std::strerror(ENOMEM)); });
#ifdef SIGXFSZ
	std::signal(SIGXFSZ, SIG_IGN); // a write past the file size limit fails instead
#endif
	file_id in{};
	int in_error = reopen(infile, in_mode, stdin);
	if (in_error == ENOENT) {
		int fd = open_existing(outfile, 0);
		fd = fd < 0 && errno == ENOENT ? open_existing(outfile, O_CREAT | O_EXCL) : fd;
		if (fd >= 0 && identify(fd, out) && out.regular)
			cut(fd, 0);
		fail(infile, std::strerror(ENOENT));
	}
	// An input that is there but cannot be told apart from the output
	// leaves the output alone; a device that tells no identity is no file.
	if (in_error && !identify(infile, in))
		fail(infile, std::strerror(in_error));
	if (!in_error)
		identify(fileno(stdin), in);
	int out_error = reopen(outfile, out_mode, stdout);
	if (out_error)
		fail(in_error ? infile : outfile, std::strerror(in_error ? in_error : out_error));
	out_fd = dup(fileno(stdout));
	bool known = out_fd >= 0 && identify(out_fd, out);
	if (out_fd < 0)
		fail(outfile, std::strerror(errno));
	if (known && in.shared && in.device == out.device && in.index == out.index) {
		std::fprintf(stderr, "%s: %s: is the same file as %s\n", prog, outfile, infile);
		std::exit(1);
	}
	if (out.regular && !cut(out_fd, 0))
		fail(outfile, std::strerror(errno));
	if (in_error)
		fail(infile, std::strerror(in_error));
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
	if (int side = judge(t, false, low, high, why == out_of_range))
		std::snprintf(wrong, sizeof wrong, side < 0 ? "under %lld" : "over %lld", side < 0 ? low : high);
	report(t, what, wrong);
	std::exit(1);
}
