// pilefold: deal a row of cards, fold it pile by pile from either end until
// one pile is left, and say which card lies at each queried position.
#include <cctype>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <new>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

static const char *const prog = "pilefold";
static const char *const infile = "pilefold.in", *const in_mode = "r";
// The output is created if missing but not truncated on opening: it is
// emptied once it is known not to be the input.
static const char *const outfile = "pilefold.out", *const out_mode = "a";

struct card {
	int number;
	bool face_up;
};

const int max_cards = 100;
static card cards[max_cards];
// While a test case of n cards is folded, the left pile lies top first at
// 0..ileft and the right pile bottom first at iright..n-1; every card
// between them still lies alone, as dealt.
static int ileft, iright;

// What is read, in the order a test case holds it.
enum item { card_count, face_letter, fold_letter, query_count, query_position };
static const char *const item_name[] = {"card count", "face letter", "fold letter", "query count", "query position"};
[[noreturn]] static void bad_input(int pile, item what, int index, bool out_of_range = false);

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

// Reads an integer, which ends at whitespace or the end of the input unless
// it is a card count. One out of range fails with the nearest limit stored;
// a read error can look like a number cut short.
static int read_int(int pile, item what, int index)
{
	int value = 0;
	bool extracted = static_cast<bool>(std::cin >> value);
	int next = what == card_count ? EOF : std::cin.rdbuf()->sgetc();
	if (std::ferror(stdin))
		fail(infile, std::strerror(errno));
	bool ended = next == EOF || std::isspace(next);
	if (!extracted || !ended)
		bad_input(pile, what, index, !extracted && ended && (value == INT_MIN || value == INT_MAX));
	return value;
}

// A read error ends the input like its end, so it can cut a number short
// but never pass off a wrong letter.
static char read_letter(int pile, item what)
{
	char letter;
	if (std::cin >> letter)
		return letter;
	if (std::ferror(stdin))
		fail(infile, std::strerror(errno));
	bad_input(pile, what, 0);
}

// Only whitespace is left where a test case could begin.
static bool at_end()
{
	std::cin >> std::ws;
	if (std::ferror(stdin))
		fail(infile, std::strerror(errno));
	return std::cin.eof();
}

// Text mode ends a line with CR LF on Windows.
#ifdef _WIN32
const int line_end_bytes = 2;
#else
const int line_end_bytes = 1;
#endif

// Every line is flushed as it is written, so a failed write shows at once
// and the lines before it are whole.
static inline void end_line(long long length)
{
	if (!(std::cout << std::endl))
		write_failed();
	written += length + line_end_bytes;
}

// The digits of a number above 0.
static int digits(int number)
{
	int count = 1;
	for (; number > 9; number /= 10)
		count++;
	return count;
}

// The digits of a position or a card number, from 1 to 100.
static inline int digits_to_100(int number)
{
	return 1 + (number > 9) + (number > 99);
}

static void reverse_cards(int from, int to)
{
	for (; from < to; from++, to--)
		std::swap(cards[from], cards[to]);
}

// Turning a pile over reverses its cards and turns each one, in one pass.
static void turn_over(int from, int to)
{
	for (; from < to; from++, to--) {
		card top = cards[from];
		cards[from] = card{cards[to].number, !cards[to].face_up};
		cards[to] = card{top.number, !top.face_up};
	}
	if (from == to)
		cards[from].face_up = !cards[from].face_up;
}

// Turns the leftmost pile ("L") or the rightmost one (any other letter)
// over onto its neighbour, which then lies at the pile's bottom.
static void fold(char letter, int n)
{
	if (letter == 'L') {
		turn_over(0, ileft);
		ileft++;
	} else {
		turn_over(iright, n - 1);
		iright--;
	}
}

// Lays the last pile top first at 0..n-1: after a left fold the right pile,
// stored bottom first, is turned round; after a right fold the left pile is,
// which leaves the whole pile bottom first, and then the whole row is.
static void assemble(char last_fold, int n)
{
	if (last_fold == 'L') {
		reverse_cards(iright, n - 1);
	} else {
		reverse_cards(0, ileft);
		reverse_cards(0, n - 1);
	}
}

int main()
{
	open_files();

	// The letter of the most recent fold picks the final assembly. It is
	// kept from case to case, but a case of one card has no fold, and
	// either assembly leaves one card alone.
	char last_fold = 'L';
	for (int pile = 1; !at_end(); pile++) {
		int n = read_int(pile, card_count, 0);
		if (n <= 0)
			break;
		if (n > max_cards)
			bad_input(pile, card_count, 0, true);
		for (int i = 0; i < n; i++)
			cards[i] = card{i + 1, read_letter(pile, face_letter) == 'U'};
		ileft = 0;
		iright = n - 1;
		for (int k = 1; k < n; k++) {
			last_fold = read_letter(pile, fold_letter);
			fold(last_fold, n);
		}
		assemble(last_fold, n);

		std::cout << "Pile " << pile;
		end_line(sizeof "Pile " - 1 + digits(pile));
		int q = read_int(pile, query_count, 0);
		for (int k = 0; k < q; k++) {
			int p = read_int(pile, query_position, k);
			if (p < 1 || p > n)
				bad_input(pile, query_position, k, true);
			const card &c = cards[p - 1];
			std::cout << "Card " << p << " is a face " << (c.face_up ? "up " : "down ") << c.number << ".";
			end_line(sizeof "Card  is a face down ." - 1 - 2 * c.face_up + digits_to_100(p) +
			         digits_to_100(c.number));
		}
	}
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

// A test case read again: where it starts, its card count and its letters.
struct test_case {
	long line, column;
	long long n;
	token letters[2];
};

// Takes the count that starts with byte c into n, held to what tells it
// from any int; returns the byte after it.
static int take_count(int c, long long &n)
{
	bool negative = c == '-';
	for (c = c == '-' || c == '+' ? reread() : c, n = 0; std::isdigit(c); c = reread())
		n = n > INT_MAX ? n : n * 10 + (c - '0');
	n = negative ? -n : n;
	return c;
}

// Reads the input again up to item `what` of test case `pile` (the index-th
// query position), keeping that case in tc, and returns the token there.
// A case that the first reading would not have taken means a changed input.
static token find(int pile, item what, int index, test_case &tc)
{
	int c = reread();
	for (int p = 1; p <= pile; p++) {
		c = skip_space(c);
		tc = test_case{line, column - 1, 0, {}};
		if (p == pile && what == card_count)
			return take_token(c);
		c = take_count(c, tc.n);
		if (tc.n < 1 || tc.n > max_cards)
			fail(infile, changed);
		for (int i = 0; i < 2 * tc.n - 1 && (c = skip_space(c)) != EOF; i++, c = reread()) {
			token &letters = tc.letters[i >= tc.n];
			if (!(letters.cut = letters.length == 32))
				letters.text[letters.length++] = (char)c;
		}
		c = skip_space(c);
		if (p == pile && what != query_position)
			return take_token(c);
		long long q;
		c = take_count(c, q);
		for (long long k = 0; k < q && (c = skip_space(c)) != EOF; k++) {
			if (p == pile && k == index)
				return take_token(c);
			while (c != EOF && !std::isspace(c))
				c = reread();
		}
		if (p == pile && c == EOF)
			return take_token(c);
	}
	fail(infile, changed);
}

// Reports item `what` of test case `pile` (the index-th query position). Past
// the case's letters a note shows them: a letter too many or too few is a
// likely cause.
[[noreturn]] static void bad_input(int pile, item what, int index, bool out_of_range)
{
	bool letter = what == face_letter || what == fold_letter;
	char where[96], wrong[32] = "not an integer";
	std::snprintf(where, sizeof where, "pile %d: %s", pile, item_name[what]);
	if (!rewind_input())
		fail(infile,
		     std::strcat(where, letter ? " is missing" : " is missing, out of range or not an integer"));
	test_case tc;
	token t = find(pile, what, index, tc);
	long long low = what == query_position ? 1 : INT_MIN;
	long long high = what == card_count ? max_cards : what == query_position ? tc.n : INT_MAX;
	int side = letter ? 0 : judge(t, what == card_count, low, high, out_of_range);
	if (letter && t.length > 0)
		fail(infile, changed);
	if (side != 0 && what == query_position)
		std::snprintf(wrong, sizeof wrong, "outside 1..%lld", high);
	else if (side != 0)
		std::snprintf(wrong, sizeof wrong, side < 0 ? "under %lld" : "over %lld", side < 0 ? low : high);
	report(t, where, wrong);
	if (what == query_count || what == query_position) {
		std::fprintf(stderr, "%s: %s:%ld:%ld: note: pile %d starts here: %lld card%s, face letters ", prog,
		             infile, tc.line, tc.column, pile, tc.n, tc.n == 1 ? "" : "s");
		write_quoted(tc.letters[0]);
		std::fputs(", fold letters ", stderr);
		write_quoted(tc.letters[1]);
		std::fputc('\n', stderr);
	}
	std::exit(1);
}
