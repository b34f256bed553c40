// pilefold: deal a row of cards, fold it pile by pile from either end until
// one pile is left, and say which card lies at each queried position.
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <utility>
#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <sys/stat.h>
#endif

using namespace std;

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

static const char *const infile = "pilefold.in";
static const char *const outfile = "pilefold.out";

[[noreturn]] static void fail(const char *file)
{
	fprintf(stderr, "pilefold: %s: %s\n", file, strerror(errno));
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

// What is read, in the order a test case holds it.
enum item { card_count, face_letter, fold_letter, query_count, query_position };
static const char *const item_name[] = {"card count", "face letter", "fold letter", "query count", "query position"};

[[noreturn]] static void bad_input(int pile, item what, int index);

// Reads one integer. A card count may run straight into its face letters;
// a query count or position must end at whitespace or the end of the input.
// A read error can look like a number cut short, so it is looked for even
// after a good extraction.
static int read_int(int pile, item what, int index)
{
	int value;
	bool extracted = static_cast<bool>(cin >> value);

	if (ferror(stdin))
		fail(infile);
	if (!extracted)
		bad_input(pile, what, index);
	if (what != card_count) {
		int next = cin.rdbuf()->sgetc();
		if (ferror(stdin))
			fail(infile);
		if (next != EOF && !isspace(next))
			bad_input(pile, what, index);
	}
	return value;
}

// A read error ends the stream's input like the end of the file, so it can
// cut a number short but never pass off a wrong letter.
static char read_letter(int pile, item what)
{
	char letter;

	if (cin >> letter)
		return letter;
	if (ferror(stdin))
		fail(infile);
	bad_input(pile, what, 0);
}

// Only whitespace is left where a test case could begin.
static bool at_end()
{
	cin >> ws;
	if (ferror(stdin))
		fail(infile);
	return cin.eof();
}

// Every line is flushed as it is written, so a failed write shows at once.
static void end_line()
{
	if (!(cout << endl))
		fail(outfile);
}

static void reverse_cards(int from, int to)
{
	for (; from < to; from++, to--)
		swap(cards[from], cards[to]);
}

// Turning a pile over reverses its cards and turns each one, both in one
// pass.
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

// Lays the one pile left after the folds top first at 0..n-1. The last fold
// laid one pile on the other: after a left fold the left pile is the upper
// part and the right pile, stored bottom first, is turned round; after a
// right fold the left pile is turned round, which leaves the whole pile
// stored bottom first, and then the whole row is.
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
	// Open both before reporting, so that no earlier answer survives a
	// missing input file; but never open the input for writing.
	bool in_ok = freopen(infile, "r", stdin) != nullptr;
	int in_errno = errno;
	if (in_ok && same_file(stdin, outfile)) {
		fprintf(stderr, "pilefold: %s: is the same file as %s\n", outfile, infile);
		exit(1);
	}
	bool out_ok = freopen(outfile, "w", stdout) != nullptr;
	if (!in_ok) {
		errno = in_errno;
		fail(infile);
	}
	if (!out_ok)
		fail(outfile);

	// The letter of the most recent fold picks the final assembly. It is
	// kept from case to case, but a case of one card has no fold, and
	// either assembly leaves one card alone.
	char last_fold = 'L';
	for (int pile = 1; !at_end(); pile++) {
		int n = read_int(pile, card_count, 0);
		if (n <= 0)
			break;
		if (n > max_cards)
			bad_input(pile, card_count, 0);

		for (int i = 0; i < n; i++)
			cards[i] = card{i + 1, read_letter(pile, face_letter) == 'U'};
		ileft = 0;
		iright = n - 1;
		for (int k = 1; k < n; k++) {
			last_fold = read_letter(pile, fold_letter);
			fold(last_fold, n);
		}
		assemble(last_fold, n);

		cout << "Pile " << pile;
		end_line();
		int q = read_int(pile, query_count, 0);
		for (int k = 0; k < q; k++) {
			int p = read_int(pile, query_position, k);
			if (p < 1 || p > n)
				bad_input(pile, query_position, k);
			const card &c = cards[p - 1];
			cout << "Card " << p << " is a face " << (c.face_up ? "up " : "down ") << c.number << ".";
			end_line();
		}
	}
	return 0;
}

// What follows runs only once the input has gone wrong: it reads the file
// again from the start to say where and how, so that good input costs
// nothing for it.

// Where the next character read again stands; lines and columns count from
// 1, columns in bytes.
static long line = 1, column = 1;

static int take()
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

static int peek()
{
	return ungetc(getc(stdin), stdin);
}

static void skip_space()
{
	while (isspace(peek()))
		take();
}

// Takes an integer read well once already, so in range.
static long long take_int()
{
	skip_space();
	bool negative = peek() == '-';
	if (peek() == '-' || peek() == '+')
		take();
	long long value = 0;
	while (isdigit(peek()))
		value = value * 10 + (take() - '0');
	return negative ? -value : value;
}

// Goes to where item `what` (the index-th query position) of test case
// `pile` starts, or to the end of the input for a letter, which can only be
// missing. Returns the case's card count.
static int find(int pile, item what, int index)
{
	for (int p = 1;; p++) {
		skip_space();
		if (p == pile && what == card_count)
			return 0;
		int n = (int)take_int();
		if (p == pile && (what == face_letter || what == fold_letter)) {
			while (take() != EOF)
				;
			return n;
		}
		for (int i = 0; i < 2 * n - 1; i++) {
			skip_space();
			take();
		}
		skip_space();
		if (p == pile && what == query_count)
			return n;
		long long q = take_int();
		for (int k = 0; k < q; k++) {
			skip_space();
			if (p == pile && k == index)
				return n;
			take_int();
		}
	}
}

// Writes the number that an integer token holds: its sign and significant
// digits, cut after 20.
static void write_number(bool negative, const char *digits, int ndigits)
{
	if (ndigits == 0)
		fputc('0', stderr);
	else
		fprintf(stderr, "%s%.*s%s", negative ? "-" : "", ndigits < 20 ? ndigits : 20, digits,
		        ndigits > 20 ? "..." : "");
}

[[noreturn]] static void bad_input(int pile, item what, int index)
{
	// Input that cannot be read again, such as a pipe, keeps its secret.
	if (fseek(stdin, 0, SEEK_SET) != 0) {
		fprintf(stderr, "pilefold: %s: pile %d: %s is missing%s\n", infile, pile, item_name[what],
		        what == face_letter || what == fold_letter ? "" : ", out of range or not an integer");
		exit(1);
	}
	int n = find(pile, what, index);
	fprintf(stderr, "pilefold: %s:%ld:%ld: pile %d: %s", infile, line, column, pile, item_name[what]);
	if (peek() == EOF) {
		if (ferror(stdin))
			fail(infile);
		fprintf(stderr, " is missing\n");
		exit(1);
	}

	// The token as it stands up to the next whitespace, and the integer it
	// starts with: its sign and the first 20 of its significant digits.
	char text[32], digits[20];
	int length = 0, ndigits = 0;
	bool cut = false, negative = peek() == '-', leading_digit = false, whole = true;
	for (int i = 0, c; (c = take()) != EOF && !isspace(c); i++) {
		if (length < (int)sizeof text)
			text[length++] = (char)c;
		else
			cut = true;
		if (whole && isdigit(c)) {
			leading_digit = true;
			if ((ndigits > 0 || c != '0') && ndigits++ < (int)sizeof digits)
				digits[ndigits - 1] = (char)c;
		} else if (i > 0 || (c != '-' && c != '+')) {
			whole = false;
		}
	}
	if (ferror(stdin))
		fail(infile);

	// A card count may run into letters; the others are whole tokens.
	const char *bound = negative ? "2147483648" : "2147483647";
	int bound_digits = (int)strlen(bound);
	bool beyond = ndigits > bound_digits || (ndigits == bound_digits && memcmp(digits, bound, bound_digits) > 0);
	if (!leading_digit || (what != card_count && !whole)) {
		fprintf(stderr, " is not an integer");
	} else {
		fputc(' ', stderr);
		write_number(negative, digits, ndigits);
		if (what == query_position)
			fprintf(stderr, " is outside 1..%d", n);
		else if (beyond)
			fprintf(stderr, " is %s%s", negative ? "under -" : "over ", bound);
		else
			fprintf(stderr, " is over %d", max_cards);
	}

	// Bytes that are not printable ASCII are written as C escapes, so that
	// a byte-order mark, a NUL or a Ctrl-Z shows.
	fprintf(stderr, ": \"");
	for (int i = 0; i < length; i++) {
		unsigned char c = text[i];
		if (c == '"' || c == '\\')
			fprintf(stderr, "\\%c", c);
		else if (c > ' ' && c < 127)
			fputc(c, stderr);
		else
			fprintf(stderr, "\\x%02x", c);
	}
	fprintf(stderr, cut ? "\"...\n" : "\"\n");
	exit(1);
}
