// pilefold: deal a row of cards, fold it pile by pile from either end until
// one pile is left, and say which card lies at each queried position.
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <utility>

using namespace std;

struct card {
	int number;
	bool face_up;
};

const int max_cards = 100;
static card cards[max_cards];
static int ileft, iright;

static const char *const infile = "pilefold.in";
static const char *const outfile = "pilefold.out";

[[noreturn]] static void fail(const char *file)
{
	fprintf(stderr, "pilefold: %s: %s\n", file, strerror(errno));
	exit(1);
}

[[noreturn, gnu::format(printf, 2, 3)]] static void bad_input(int pile, const char *fmt, ...)
{
	va_list ap;

	fprintf(stderr, "pilefold: %s: pile %d: ", infile, pile);
	va_start(ap, fmt);
	vfprintf(stderr, fmt, ap);
	va_end(ap);
	fputc('\n', stderr);
	exit(1);
}

// Reads one integer; with whole_token it must end at whitespace or the end
// of input. A failed extraction leaves 0 for a token that is not a number and
// the type's limit for one that overflows. A read error can look like a
// number cut short, so it is looked for even after a good extraction.
static int read_int(int pile, const char *what, bool whole_token)
{
	int value = 0;
	bool extracted = static_cast<bool>(cin >> value);

	if (ferror(stdin))
		fail(infile);
	if (!extracted) {
		if (value == INT_MAX || value == INT_MIN)
			bad_input(pile, "%s is out of range", what);
		if (cin.eof())
			bad_input(pile, "%s is missing", what);
		bad_input(pile, "%s is not an integer", what);
	}
	if (whole_token) {
		int next = cin.rdbuf()->sgetc();
		if (ferror(stdin))
			fail(infile);
		if (next != EOF && !isspace(next))
			bad_input(pile, "%s is not an integer", what);
	}
	return value;
}

// A read error ends the stream's input like the end of the file, so it can
// cut a number short but never pass off a wrong letter.
static char read_letter(int pile, const char *what)
{
	char letter;

	if (cin >> letter)
		return letter;
	if (ferror(stdin))
		fail(infile);
	bad_input(pile, "%s is missing", what);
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
// pass: the folds are most of the work the program does besides reading.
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

int main()
{
	// Open both before reporting, so that no earlier answer survives a
	// missing input file.
	bool in_ok = freopen(infile, "r", stdin) != nullptr;
	int in_errno = errno;
	bool out_ok = freopen(outfile, "w", stdout) != nullptr;
	if (!in_ok) {
		errno = in_errno;
		fail(infile);
	}
	if (!out_ok)
		fail(outfile);

	// The last fold picks the final assembly; with one card there is no
	// fold, and either assembly leaves the card alone.
	char fold = 'L';
	for (int pile = 1; !at_end(); pile++) {
		// The face letters may follow the count without a space.
		int n = read_int(pile, "card count", false);
		if (n <= 0)
			break;
		if (n > max_cards)
			bad_input(pile, "card count %d is over %d", n, max_cards);

		for (int i = 0; i < n; i++)
			cards[i] = card{i + 1, read_letter(pile, "face letter") == 'U'};
		ileft = 0;
		iright = n - 1;
		for (int k = 1; k < n; k++) {
			fold = read_letter(pile, "fold letter");
			if (fold == 'L') {
				turn_over(0, ileft);
				ileft++;
			} else {
				turn_over(iright, n - 1);
				iright--;
			}
		}
		if (fold == 'L') {
			reverse_cards(iright, n - 1);
		} else {
			reverse_cards(0, ileft);
			reverse_cards(0, n - 1);
		}

		cout << "Pile " << pile;
		end_line();
		int q = read_int(pile, "query count", true);
		for (int k = 0; k < q; k++) {
			int p = read_int(pile, "query position", true);
			if (p < 1 || p > n)
				bad_input(pile, "query position %d is outside 1..%d", p, n);
			const card &c = cards[p - 1];
			cout << "Card " << p << " is a face " << (c.face_up ? "up " : "down ") << c.number << ".";
			end_line();
		}
	}
	return 0;
}
