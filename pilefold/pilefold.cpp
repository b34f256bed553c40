// pilefold: deal a row of cards, fold it pile by pile from either end until
// one pile is left, and say which card lies at each queried position.
#include <cctype>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <new>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <sys/file.h>
#endif

static const char *const prog = "pilefold";
static const char *const infile = "pilefold.in";
static const char *const outfile = "pilefold.out";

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

// What is read, in the order a test case holds it, and where: the test case
// (pile) and which item of its kind, from 0.
enum item { card_count, face_letter, fold_letter, query_count, query_position };
static const char *const item_name[] = {"card count", "face letter", "fold letter", "query count", "query position"};
struct place {
	long long pile; // 2^31 test cases take only 4 GiB of input
	item what;
	int index;
};

// alike: problems
// What is wrong with a number, and whether it must end at whitespace or may
// run into what follows. Each program holds all of these, though not each
// uses every one.
enum problem { none, not_integer, out_of_range };
enum number_end { at_space, anywhere };
// end alike

[[noreturn]] static void bad_input(place at, problem why);

// alike: platform
// A file's device and index; whether it is regular, and so is locked,
// emptied and cut back, or a block device; and whether writes to it may
// reach reads from it. What follows does for the files what each system
// asks in its own way.
struct file_id {
	unsigned long long device, index;
	bool regular, block, writes_reach_reads;
};
#ifdef _WIN32
const int no_terminal = 0, no_waiting = 0; // flags that Windows has no use for
// Every inode is 0 here; the volume and file index tell files apart.
static bool identify(int fd, const char *name, file_id &id)
{
	HANDLE file = name ? CreateFileA(name, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
	                                 OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr)
	                   : (HANDLE)_get_osfhandle(fd);
	BY_HANDLE_FILE_INFORMATION info{};
	bool disk = file != INVALID_HANDLE_VALUE && GetFileType(file) == FILE_TYPE_DISK;
	bool known = file != INVALID_HANDLE_VALUE && (!disk || GetFileInformationByHandle(file, &info));
	if (name && file != INVALID_HANDLE_VALUE)
		CloseHandle(file);
	id = {info.dwVolumeSerialNumber, (unsigned long long)info.nFileIndexHigh << 32 | info.nFileIndexLow,
	      disk && !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY), false, disk};
	return known;
}
#else
const int no_terminal = O_NOCTTY, no_waiting = O_NONBLOCK;
static bool identify(int fd, const char *name, file_id &id)
{
	struct stat st;
	if ((name ? stat(name, &st) : fstat(fd, &st)) != 0)
		return false;
	id = {(unsigned long long)st.st_dev, (unsigned long long)st.st_ino, S_ISREG(st.st_mode) != 0,
	      S_ISBLK(st.st_mode) != 0, !S_ISCHR(st.st_mode)};
	return true;
}
#endif

// A second descriptor for the output, above 2, where messages go, so that
// it can be cut back after a failed close. Windows gives the lowest free
// one, which is 2 where that was closed to keep messages from a task file.
static int spare_descriptor()
{
#ifdef _WIN32
	int fd = _dup(1), above = fd == 2 ? _dup(1) : fd, error = errno;
	if (above != fd)
		_close(fd);
	errno = error;
	return above;
#else
	int fd = fcntl(1, F_DUPFD, 3); // EINVAL: the limit leaves no descriptor above 2
	return fd < 0 && errno == EINVAL ? (errno = EMFILE, -1) : fd;
#endif
}

// Locks the output for as long as it is open anywhere, so through a failed
// close and the cut-back after it too, waiting up to 10 seconds for whoever
// holds it. On a file system that keeps no locks the run goes on unlocked,
// as a shell's ">" would. Returns what went wrong, or null.
static const char *lock_output()
{
	auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
	for (;;) {
#ifdef _WIN32
		OVERLAPPED whole_file{};
		if (LockFileEx((HANDLE)_get_osfhandle(1), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0,
		               MAXDWORD, MAXDWORD, &whole_file) ||
		    GetLastError() != ERROR_LOCK_VIOLATION)
			return nullptr;
#else
		if (flock(1, LOCK_EX | LOCK_NB) == 0 || errno == ENOLCK || errno == ENOTSUP)
			return nullptr;
		if (errno != EWOULDBLOCK)
			return std::strerror(errno);
#endif
		if (std::chrono::steady_clock::now() >= give_up) // by the clock, as a try may take long
			return "still locked by another process after 10 seconds";
		std::this_thread::sleep_for(std::chrono::milliseconds(100));
	}
}

// Cuts the output back to its first length bytes; Windows' ftruncate takes
// 32 bits.
static int cut_output(int fd, long long length)
{
#ifdef _WIN32
	return _chsize_s(fd, length) == 0 ? 0 : -1;
#else
	return ftruncate(fd, length);
#endif
}
// end alike

// alike: files
// Each message line is put together in stderr's buffer and goes out in one
// write, so that lines from runs sharing a log never mix.
static void end_message()
{
	std::fputc('\n', stderr);
	std::fflush(stderr);
}

[[noreturn]] static void fail(const char *file, const char *what)
{
	std::fprintf(stderr, "%s: %s: %s", prog, file, what);
	end_message();
	std::exit(1);
}

static bool same_file(const file_id &a, const file_id &b)
{
	return a.writes_reach_reads && b.writes_reach_reads && a.device == b.device && a.index == b.index;
}

// Messages go to descriptor 2 as it is at start. Where that is a task file,
// which would read the message or keep it as the answer, it is closed: the
// exit status still tells.
static file_id input, output, messages;
static void keep_messages_from(const file_id &task_file)
{
	if (same_file(messages, task_file))
		close(2);
}

// The output, on descriptor 1 and on out_fd, to be cut back even after a
// failed close to the bytes of whole lines written (0 for a one-line answer).
static int out_fd = -1;
static long long written;

[[noreturn]] static void write_failed()
{
	std::fprintf(stderr, "%s: %s: %s", prog, outfile, std::strerror(errno));
	end_message();
	if (output.regular && cut_output(out_fd, written) != 0) {
		std::fprintf(stderr, "%s: %s: note: not cut back to whole lines: %s", prog, outfile,
		             std::strerror(errno));
		end_message();
	}
	std::_Exit(1);
}

// Closes the output, where some file systems report a failed write.
[[noreturn]] static void finish()
{
	if (std::fclose(stdout) != 0)
		write_failed();
	std::_Exit(0);
}

// Moves the open file fd to descriptor target; returns target, or -1.
static int move_to(int fd, int target)
{
	if (fd < 0 || fd == target)
		return fd;
	int moved = dup2(fd, target) < 0 ? -1 : target, error = errno;
	close(fd);
	errno = error;
	return moved;
}

// Opens both files before anything is reported, so that no earlier answer
// survives a failed run. Each goes on its standard descriptor at once, never
// left on a free descriptor 2, where messages go; so the output, opened
// second, reaches the input as /dev/stdin too. It is emptied once known, as
// an open file, to be neither the input nor a block device, and locked, so
// that two runs at once leave one answer. With the input missing, it is not
// created through a link, nor waited for as a pipe. Messages are kept from
// both files; until the output is open, a regular file of its name stands
// for it.
static void open_files()
{
#ifdef SIGXFSZ
	std::signal(SIGXFSZ, SIG_IGN); // a write past the file size limit fails
#endif
	static char out_buffer[4096], message_buffer[1024]; // a line goes out in one write
	std::setvbuf(stdout, out_buffer, _IOFBF, sizeof out_buffer);
	std::setvbuf(stderr, message_buffer, _IOFBF, sizeof message_buffer);
	// Descriptor 2 stays open until the input is, whose name may lead
	// through it (/dev/stderr); its identity is the same then as at start.
	int in_error = move_to(open(infile, O_RDONLY | no_terminal), 0) < 0 ? errno : 0;
	file_id named{};
	if (identify(2, nullptr, messages) && messages.regular && identify(-1, outfile, named))
		keep_messages_from(named);
	// An input that cannot be opened is known by name, or leaves the output be.
	if (in_error ? in_error != ENOENT && !identify(-1, infile, input) : !identify(0, nullptr, input))
		fail(infile, std::strerror(in_error ? in_error : errno));
	keep_messages_from(input);
	if (input.block)
		fail(infile, "is a block device");
	bool missing = in_error == ENOENT;
	int fd = open(outfile, O_WRONLY | no_terminal | (missing ? no_waiting : O_CREAT), 0666);
	if (fd < 0 && missing && errno == ENOENT)
		fd = open(outfile, O_WRONLY | O_CREAT | O_EXCL, 0666);
	if (move_to(fd, 1) < 0)
		fail(in_error ? infile : outfile, std::strerror(in_error ? in_error : errno));
	if ((out_fd = spare_descriptor()) < 0 || !identify(1, nullptr, output))
		fail(outfile, std::strerror(errno));
	keep_messages_from(output);
	if (same_file(input, output)) {
		char refusal[64];
		std::snprintf(refusal, sizeof refusal, "is the same file as %s", infile);
		fail(outfile, refusal);
	}
	if (output.block)
		fail(outfile, "is a block device");
	if (const char *lock_error = output.regular ? lock_output() : nullptr)
		fail(outfile, lock_error);
	if (output.regular && cut_output(1, 0) != 0)
		fail(outfile, std::strerror(errno));
	if (in_error)
		fail(infile, std::strerror(in_error));
}
// end alike

// alike: out of memory
// The C++ library may take memory through new to read a number (libc++
// keeps its digits); running out of it is reported as for the input.
static void out_of_memory()
{
	fail(infile, std::strerror(ENOMEM));
}
// end alike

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

// The digits of a number above 0; up to 100 without dividing.
static inline int digits(long long number)
{
	int count = 1 + (number > 9) + (number > 99);
	return number < 1000 ? count : count + digits(number / 1000);
}

static void write_pile(long long pile)
{
	std::cout << "Pile " << pile;
	end_line(sizeof "Pile " - 1 + digits(pile));
}

static void write_card(int p, const card &c)
{
	std::cout << "Card " << p << " is a face " << (c.face_up ? "up " : "down ") << c.number << ".";
	end_line(sizeof "Card  is a face down ." - 1 - 2 * c.face_up + digits(p) + digits(c.number));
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

// The layout of the input, for both readings: test cases until a card count
// of zero or less, or the end, each a card count n, n face letters, n - 1
// fold letters, a query count and that many query positions. Cards are
// dealt and folded, and queries answered, as the items come. A number
// outside its bounds is reported.
template <class Reader> static void read_cases(Reader &in)
{
	for (long long pile = 1; in.more(); pile++) {
		int n = in.integer({pile, card_count, 0}, INT_MIN, max_cards);
		if (n <= 0)
			return;
		for (int i = 0; i < n; i++)
			cards[i] = card{i + 1, in.letter({pile, face_letter, i}) == 'U'};
		ileft = 0;
		iright = n - 1;
		char last_fold = 'L'; // one card is left alone by either assembly
		for (int k = 0; k < n - 1; k++)
			fold(last_fold = in.letter({pile, fold_letter, k}), n);
		assemble(last_fold, n);
		if (Reader::answers)
			write_pile(pile);
		int q = in.integer({pile, query_count, 0}, INT_MIN, INT_MAX);
		for (int k = 0; k < q; k++) {
			int p = in.integer({pile, query_position, k}, 1, n);
			if (Reader::answers)
				write_card(p, cards[p - 1]);
		}
	}
}

// The first reading, through cin, which answers.
struct stream_reader {
	static const bool answers = true;

	// Only whitespace is left where a test case could begin.
	bool more()
	{
		std::cin >> std::ws;
		if (std::ferror(stdin))
			fail(infile, std::strerror(errno));
		return !std::cin.eof();
	}

	// One out of range fails with the nearest limit stored. A read error
	// can look like a number cut short; it reads as the end of the input,
	// which the extraction or the look at the next byte then met.
	int integer(place at, int low, int high)
	{
		int value = 0;
		bool extracted = static_cast<bool>(std::cin >> value);
		int next = at.what == card_count ? EOF : std::cin.rdbuf()->sgetc();
		if ((next == EOF || std::cin.eof()) && std::ferror(stdin))
			fail(infile, std::strerror(errno));
		// The classic locale's whitespace, which cin skips, without a call.
		bool ended = next == EOF || next == ' ' || (next >= '\t' && next <= '\r');
		if (!extracted || !ended)
			bad_input(at, !extracted && ended && (value == INT_MIN || value == INT_MAX) ? out_of_range
			                                                                            : not_integer);
		if (value < low || value > high)
			bad_input(at, out_of_range);
		return value;
	}

	// A read error ends the input like its end, so it can cut a number short
	// but never pass off a wrong letter.
	char letter(place at)
	{
		char letter;
		if (std::cin >> letter)
			return letter;
		if (std::ferror(stdin))
			fail(infile, std::strerror(errno));
		bad_input(at, none);
	}
};

int main()
{
	std::set_new_handler(out_of_memory);
	open_files();
	stream_reader in;
	read_cases(in);
	finish();
}

// alike: reading again
// Input that went wrong is read again from its start, to say where. The
// next byte is at line and column, from 1; LF, CR and CR LF end a line.
static long long line = 1, column = 1;
static int last_byte = EOF;
static const char *const changed = "the input changed while it was read";

// Seeks the input back to its start to read it again, and says whether it
// did: only a regular file is read again, as a pipe cannot seek and a
// device that can, such as /dev/urandom, may give other bytes.
// On Windows it is read again as bytes, as text mode would take the CR of
// CR CR LF into the line end and count one line where other systems count
// two; a 0x1A byte ends the input there, as it did in text mode.
static bool rewind_input()
{
	if (!input.regular)
		return false;
	if (std::fseek(stdin, 0, SEEK_SET) != 0)
		fail(infile, std::strerror(errno));
#ifdef _WIN32
	_setmode(0, _O_BINARY);
#endif
	return true;
}

// The next byte of the second reading, which moves line and column on.
static int next_byte()
{
	int c = std::getc(stdin);
	if (c == EOF && std::ferror(stdin))
		fail(infile, std::strerror(errno));
#ifdef _WIN32
	if (c == 0x1a && std::ungetc(c, stdin) == c)
		c = EOF;
#endif
	bool line_end = c == '\r' || (c == '\n' && last_byte != '\r');
	line += line_end;
	column = line_end ? 1 : column + (c != '\n' && c != EOF);
	last_byte = c;
	return c;
}

static int skip_space(int c)
{
	while (std::isspace(c))
		c = next_byte();
	return c;
}

// Where a token starts, and its first 32 bytes: no more are read at all.
struct token {
	long long line, column;
	char text[33];
	int length;
	bool cut;
};

static token take_token(int c)
{
	token t{line, c == EOF ? column : column - 1, {}, 0, false};
	for (; c != EOF && !std::isspace(c) && !(t.cut = t.length == 32); c = next_byte())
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
	std::fprintf(stderr, "%s: %s:%lld:%lld: %s is %s%s", prog, infile, t.line, t.column, what,
	             t.length > 0 ? wrong : "missing", t.length > 0 ? ": " : "");
	if (t.length > 0)
		write_quoted(t);
	if (t.line == 1 && t.column == 1 && std::strncmp(t.text, "\xef\xbb\xbf", 3) == 0)
		std::fputs(" (the file starts with a UTF-8 byte-order mark)", stderr);
	end_message();
}
// end alike

// The second reading, over getc, counting lines and columns: it takes the
// items as the first reading did, up to the one that went wrong, and
// reports that one. It keeps where its test case starts and its letters,
// for a note on the query count and positions, as a letter too many or too
// few moves them.
struct locator {
	static const bool answers = false;
	place target;
	problem why;
	const char *what; // "pile P: ITEM"
	int c;            // the next byte
	struct {
		long long line, column;
		int n;
		token letters[2];
	} tc;

	bool more()
	{
		return (c = skip_space(c)) != EOF;
	}

	int integer(place at, int low, int high)
	{
		c = skip_space(c);
		if (at.what == card_count)
			tc = {line, column - 1, 0, {}};
		if (at.pile == target.pile && at.what == target.what && at.index == target.index)
			report_number(take_token(c), low, high);
		// A card count ends at its last digit; a number is held to what
		// tells it from any int.
		bool negative = c == '-', digit = false;
		long long value = 0;
		for (c = c == '-' || c == '+' ? next_byte() : c; std::isdigit(c); c = next_byte(), digit = true)
			value = value > INT_MAX ? value : value * 10 + (c - '0');
		value = negative ? -value : value;
		if (!digit || value < low || value > high || (at.what != card_count && !std::isspace(c) && c != EOF))
			fail(infile, changed);
		if (at.what == card_count)
			tc.n = (int)value;
		return (int)value;
	}

	char letter(place at)
	{
		c = skip_space(c);
		if (at.pile == target.pile && at.what == target.what && at.index == target.index) {
			token t = take_token(c);
			if (t.length > 0)
				fail(infile, changed);
			report(t, what, "");
			std::exit(1);
		}
		if (c == EOF)
			fail(infile, changed);
		token &kept = tc.letters[at.what == fold_letter];
		if (!(kept.cut = kept.length == 32))
			kept.text[kept.length++] = (char)c;
		int letter = c;
		c = next_byte();
		return (char)letter;
	}

	// Says what is wrong with the number and, past the letters, where its
	// test case starts and what they were.
	[[noreturn]] void report_number(const token &t, int low, int high)
	{
		char wrong[32] = "not an integer";
		int side = judge(t, target.what == card_count ? anywhere : at_space, low, high, why);
		if (side != 0 && target.what == query_position)
			std::snprintf(wrong, sizeof wrong, "outside %d..%d", low, high);
		else if (side != 0)
			std::snprintf(wrong, sizeof wrong, side < 0 ? "under %d" : "over %d", side < 0 ? low : high);
		report(t, what, wrong);
		if (target.what == query_count || target.what == query_position) {
			std::fprintf(stderr, "%s: %s:%lld:%lld: note: pile %lld starts here: %d card%s, face letters ",
			             prog, infile, tc.line, tc.column, target.pile, tc.n, tc.n == 1 ? "" : "s");
			write_quoted(tc.letters[0]);
			std::fputs(", fold letters ", stderr);
			write_quoted(tc.letters[1]);
			end_message();
		}
		std::exit(1);
	}
};

// Reports item `at`, found by reading the input again from its start.
[[noreturn]] static void bad_input(place at, problem why)
{
	char what[96];
	std::snprintf(what, sizeof what, "pile %lld: %s", at.pile, item_name[at.what]);
	bool letter = at.what == face_letter || at.what == fold_letter;
	if (!rewind_input())
		fail(infile, std::strcat(what, letter ? " is missing" : " is missing, out of range or not an integer"));
	locator again{at, why, what, next_byte(), {}};
	read_cases(again);
	fail(infile, changed);
}
