// Randomized comparison of pilefold against an independent model.
//
// The model does not mirror the program's in-place table. It acts out the
// folds the way a person would at a table: a row of piles, each a list of
// cards from top to bottom; turning a pile over reverses the list and flips
// every card. It also reads the input the way the program's stream does and
// predicts where the program must stop on bad input.
//
// usage:
//   pilefold_random valid SEED FILES PROGRAM
//       FILES well-formed input files of 12 test cases each; the output
//       must match the model byte for byte, with exit status 0 and nothing
//       on standard error.
//   pilefold_random broken SEED FILES PROGRAM
//       FILES inputs made from small well-formed ones by truncating them or
//       replacing, deleting or inserting tokens. The exit status and the
//       output bytes must match the model; on status 1 standard error must
//       be one line that starts with the line and column where the item
//       being read starts (or where the input ends, when it is missing)
//       and the pile it belongs to.
//   pilefold_random predict FILE
//       Writes the model's pilefold.out for FILE to standard output and its
//       verdict (exit status and pile) to standard error.
//
// For a Windows build (see random_run.h) every line written must end with
// CR LF; the output is compared with LF in their place. Windows text mode
// also ends input at a 0x1A byte, but no generated file holds one.
//
// On a mismatch the run stops, prints the seed, the file number and what
// differs, and keeps the input in the current directory as
// pilefold_random-MODE-SEED-FILE.in.

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "random_run.h"

namespace {

// ---------------------------------------------------------------- the model

struct card {
	int number;
	bool face_up;
};

// A pile listed from its top card down.
using card_pile = std::vector<card>;

// Turning a pile over puts its bottom card on top and flips every card.
card_pile turned_over(const card_pile &pile)
{
	card_pile out(pile.rbegin(), pile.rend());
	for (card &c : out)
		c.face_up = !c.face_up;
	return out;
}

// Lays `upper` on top of `lower`.
void lay_on_top(const card_pile &upper, card_pile &lower)
{
	lower.insert(lower.begin(), upper.begin(), upper.end());
}

// The row of piles on the table, leftmost first.
class row_of_piles {
public:
	void deal(const std::vector<bool> &faces)
	{
		row_.clear();
		for (std::size_t i = 0; i < faces.size(); ++i)
			row_.push_back(card_pile{card{static_cast<int>(i) + 1, faces[i]}});
	}
	// Turns the leftmost pile over onto its right-hand neighbour.
	void fold_left()
	{
		card_pile lifted = turned_over(row_.front());
		row_.pop_front();
		lay_on_top(lifted, row_.front());
	}
	// Turns the rightmost pile over onto its left-hand neighbour.
	void fold_right()
	{
		card_pile lifted = turned_over(row_.back());
		row_.pop_back();
		lay_on_top(lifted, row_.back());
	}
	std::size_t piles() const
	{
		return row_.size();
	}
	const card_pile &last_pile() const
	{
		return row_.front();
	}

private:
	std::deque<card_pile> row_;
};

// Reads a byte string the way `cin >> int` and `cin >> char` do in the
// "C" locale.
class token_reader {
public:
	enum class read_result { value, end, bad };

	explicit token_reader(const std::string &text) : s_(text)
	{
	}

	// True when only whitespace is left.
	bool at_end()
	{
		skip_space();
		return i_ == s_.size();
	}

	// An optional sign, then one or more decimal digits; reading stops at
	// the first non-digit. A lone sign or a value outside int is bad.
	read_result read_int(int &value)
	{
		skip_space();
		start_ = i_;
		if (i_ == s_.size())
			return read_result::end;
		std::size_t j = i_;
		bool negative = false;
		if (s_[j] == '+' || s_[j] == '-')
			negative = s_[j++] == '-';
		if (j == s_.size() || !is_digit(s_[j]))
			return read_result::bad;
		const std::int64_t limit = std::int64_t{INT_MAX} + 1;
		std::int64_t magnitude = 0;
		for (; j < s_.size() && is_digit(s_[j]); ++j)
			magnitude = std::min(limit + 1, magnitude * 10 + (s_[j] - '0'));
		i_ = j;
		if (magnitude > (negative ? limit : limit - 1))
			return read_result::bad;
		value = static_cast<int>(negative ? -magnitude : magnitude);
		return read_result::value;
	}

	// Whether the integer just read ended at whitespace or the end of the
	// text. A query count or position must; a card count may run straight
	// into its face letters.
	bool token_ended() const
	{
		return i_ == s_.size() || is_space(s_[i_]);
	}

	// Skips whitespace and takes the next byte, whatever it is.
	bool read_char(char &c)
	{
		skip_space();
		start_ = i_;
		if (i_ == s_.size())
			return false;
		c = s_[i_++];
		return true;
	}

	// Where the last integer or letter read starts, or the end of the text
	// when there was none.
	std::size_t start() const
	{
		return start_;
	}

private:
	static bool is_digit(char c)
	{
		return c >= '0' && c <= '9';
	}
	static bool is_space(char c)
	{
		return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
	}
	void skip_space()
	{
		while (i_ < s_.size() && is_space(s_[i_]))
			++i_;
	}

	const std::string &s_;
	std::size_t i_ = 0;
	std::size_t start_ = 0;
};

struct prediction {
	std::string out;     // the bytes of pilefold.out
	bool failed = false; // exit status 1 with one line on standard error
	int pile = 0;        // the test case being read when it failed
	std::string where;   // the "LINE:COLUMN" where what was being read starts
	std::string note;    // the note line that follows, where a query count or position is bad
	int cases = 0;       // "Pile" lines written
};

// A list of letters or a token as messages quote it: the first 32 bytes,
// those that are not printable ASCII as C escapes, then "..." if there were
// more.
std::string quoted(const std::string &s)
{
	std::string q = "\"";
	for (std::size_t i = 0; i < s.size() && i < 32; ++i) {
		const unsigned char c = static_cast<unsigned char>(s[i]);
		char buf[8];
		std::snprintf(buf, sizeof buf,
		              c == '"' || c == '\\' ? "\\%c"
		              : c > ' ' && c < 127  ? "%c"
		                                    : "\\x%02x",
		              c);
		q += buf;
	}
	return q + (s.size() > 32 ? "\"..." : "\"");
}

prediction predict(const std::string &input)
{
	prediction p;
	token_reader in(input);
	row_of_piles table;
	for (int pile = 1;; ++pile) {
		const auto fail = [&p, &in, &input, pile] {
			p.failed = true;
			p.pile = pile;
			p.where = line_column(input, in.start());
			return p;
		};
		p.note.clear();
		if (in.at_end())
			return p;
		int n = 0;
		if (in.read_int(n) != token_reader::read_result::value)
			return fail();
		const std::string case_start = line_column(input, in.start());
		std::string letters[2];
		if (n <= 0)
			return p;
		if (n > 100)
			return fail();
		std::vector<bool> faces;
		for (int i = 0; i < n; ++i) {
			char c;
			if (!in.read_char(c))
				return fail();
			letters[0] += c;
			faces.push_back(c == 'U');
		}
		table.deal(faces);
		for (int i = 0; i < n - 1; ++i) {
			char c;
			if (!in.read_char(c))
				return fail();
			letters[1] += c;
			if (c == 'L')
				table.fold_left();
			else
				table.fold_right();
		}
		if (table.piles() != 1) {
			std::cerr << "model: " << table.piles() << " piles left after the folds\n";
			std::exit(2);
		}
		const card_pile &result = table.last_pile();
		p.out += "Pile " + std::to_string(pile) + "\n";
		++p.cases;
		// Past the letters, a failure comes with a note on where the case
		// starts and what its letters were.
		p.note = "pilefold: pilefold.in:" + case_start + ": note: pile " + std::to_string(pile) +
		         " starts here: " + std::to_string(n) + (n == 1 ? " card" : " cards") + ", face letters " +
		         quoted(letters[0]) + ", fold letters " + quoted(letters[1]) + "\n";
		int q = 0;
		if (in.read_int(q) != token_reader::read_result::value || !in.token_ended())
			return fail();
		for (int k = 0; k < q; ++k) {
			int pos = 0;
			if (in.read_int(pos) != token_reader::read_result::value || !in.token_ended() || pos < 1 ||
			    pos > n)
				return fail();
			const card &c = result[static_cast<std::size_t>(pos - 1)];
			p.out += "Card " + std::to_string(pos) + " is a face " + (c.face_up ? "up " : "down ") +
			         std::to_string(c.number) + ".\n";
		}
	}
}

// Worked examples of folding and of reading that the model must reproduce
// before it judges the program.
bool model_reproduces_examples()
{
	struct example {
		const char *input;
		const char *output;
		int fails_in_pile; // 0 when the input ends cleanly
	};
	const example examples[] = {
	        // Folding.
	        {"5\nU D U D U\nL L R R\n2\n1 5\n0\n", "Pile 1\nCard 1 is a face up 4.\nCard 5 is a face up 3.\n", 0},
	        {"4 UUDU RLR 4 1 2 3 4",
	         "Pile 1\nCard 1 is a face up 3.\nCard 2 is a face up 4.\n"
	         "Card 3 is a face down 1.\nCard 4 is a face up 2.\n",
	         0},
	        {"3 UUU LL 3 1 2 3 3 UUU RR 3 1 2 3 0",
	         "Pile 1\nCard 1 is a face down 2.\nCard 2 is a face up 1.\nCard 3 is a face up 3.\n"
	         "Pile 2\nCard 1 is a face down 2.\nCard 2 is a face up 3.\nCard 3 is a face up 1.\n",
	         0},
	        {"2 UD L 2 1 2 2 UD R 2 1 2 0",
	         "Pile 1\nCard 1 is a face down 1.\nCard 2 is a face down 2.\n"
	         "Pile 2\nCard 1 is a face up 2.\nCard 2 is a face up 1.\n",
	         0},
	        // One card, lower-case letters, query counts of zero or less, an
	        // early end.
	        {"1 U 1 1 1 u 2 1 1 -1",
	         "Pile 1\nCard 1 is a face up 1.\n"
	         "Pile 2\nCard 1 is a face down 1.\nCard 1 is a face down 1.\n",
	         0},
	        {"2 UU l 0 3 UUU LL -2", "Pile 1\nPile 2\n", 0},
	        {"0 5 U U U U U", "", 0},
	        {"", "", 0},
	        {" \t\n\v\f\r", "", 0},
	        // Reading: every kind of whitespace; a letter may be followed at once
	        // by an integer, and an integer ends at the first non-digit.
	        {"\v1\fU\r+1\t01 -2147483648 x", "Pile 1\nCard 1 is a face up 1.\n", 0},
	        {"1 U1 1 1x", "Pile 1\nCard 1 is a face up 1.\nPile 2\n", 2},
	        // A query count or position must end where its token ends.
	        {"1 U 2 1 1x", "Pile 1\nCard 1 is a face up 1.\n", 1},
	        {"1 U 1x 1", "Pile 1\n", 1},
	        // Bad input: the lines before the problem stay.
	        {"3 UUU LL 2 3 4", "Pile 1\nCard 3 is a face up 3.\n", 1},
	        {"1 U 0 1 U 1 0", "Pile 1\nPile 2\n", 2},
	        {"1 U 0 -", "Pile 1\n", 2},
	        {"1 U 0 2147483648", "Pile 1\n", 2},
	        {"1 U -2147483649", "Pile 1\n", 1},
	        {"-2147483649", "", 1},
	        {"101", "", 1},
	        {"3 UU", "", 1},
	        {"3 UUU L", "", 1},
	        {"3 UUU LL", "Pile 1\n", 1},
	        {"3 UUU LL 1", "Pile 1\n", 1},
	};
	bool ok = true;
	for (const example &e : examples) {
		const prediction p = predict(e.input);
		if (p.out != e.output || p.failed != (e.fails_in_pile != 0) ||
		    (p.failed && p.pile != e.fails_in_pile)) {
			std::cerr << "model disagrees with a worked example:\n"
			          << e.input << "\ngives\n"
			          << p.out << "\nexpected\n"
			          << e.output << "\n";
			ok = false;
		}
	}
	return ok;
}

// ---------------------------------------------------------------- random input

enum class token_kind { count, face, fold, queries, position, end_count };

struct input_token {
	std::size_t begin, end; // byte range in the file
	token_kind kind;
	int n; // card count of the test case the token belongs to
};

struct input_file {
	std::string text;
	std::vector<input_token> tokens;
};

struct case_shape {
	int cases;
	bool small; // few cards and few queries, for making broken files
};

class input_generator {
public:
	input_generator(random_source &r, input_file &in) : r_(r), in_(in)
	{
	}

	void file(const case_shape &shape)
	{
		if (r_.chance(10))
			gap(false);
		for (int c = 0; c < shape.cases; ++c)
			test_case(shape.small);
		switch (r_.between(0, 9)) {
		case 0:
		case 1:
		case 2:
			// Nothing after the last case but perhaps some whitespace.
			if (r_.chance(70))
				gap(false);
			break;
		case 3:
		case 4:
		case 5:
		case 6:
			end_count();
			if (r_.chance(70))
				in_.text += r_.chance(80) ? "\n" : " \t\r\n";
			break;
		default:
			end_count();
			garbage_after_end();
			break;
		}
	}

private:
	// Whitespace between tokens; `may_be_empty` lets letters run together.
	void gap(bool may_be_empty)
	{
		static const char *const gaps[] = {" ",  " ",  " ",           " ",        "\n",      "\n",
		                                   "\t", "  ", "\r\n",        "\n\n",     "\n \t\n", " \v",
		                                   "\f", "\r", " \t\n\v\f\r", "\n\n\n   "};
		if (may_be_empty && r_.chance(50))
			return;
		in_.text += r_.pick(gaps);
	}

	void add(const std::string &s, token_kind kind, int n)
	{
		in_.tokens.push_back(input_token{in_.text.size(), in_.text.size() + s.size(), kind, n});
		in_.text += s;
	}

	// Writes v in one of the spellings that the reader takes for it.
	std::string spell(long long v)
	{
		std::string digits = std::to_string(v < 0 ? -v : v);
		if (r_.chance(5))
			digits = std::string(r_.below(3) + 1, '0') + digits;
		if (v < 0)
			return "-" + digits;
		if (r_.chance(5))
			return "+" + digits;
		if (v == 0 && r_.chance(10))
			return "-" + digits;
		return digits;
	}

	char letter(char yes, char alt_yes, char no)
	{
		const int roll = static_cast<int>(r_.between(1, 100));
		if (roll <= 40)
			return yes;
		if (roll <= 50)
			return alt_yes; // the lower-case letter counts as "other"
		if (roll <= 75)
			return no;
		char c;
		do
			c = static_cast<char>(r_.between('!', '~'));
		while (c == yes);
		return c;
	}

	int card_count(bool small)
	{
		const int roll = static_cast<int>(r_.between(1, 100));
		if (roll <= 12)
			return 1;
		if (roll <= 24)
			return 2;
		if (roll <= (small ? 27 : 36))
			return 100;
		if (roll <= 55)
			return static_cast<int>(r_.between(3, 6));
		return static_cast<int>(r_.between(1, small ? 12 : 100));
	}

	int query_count(bool small, int n)
	{
		const int roll = static_cast<int>(r_.between(1, 100));
		if (roll <= 8)
			return static_cast<int>(r_.between(-2, 0));
		if (small || roll <= 40)
			return static_cast<int>(r_.between(1, 6));
		if (roll <= 55)
			return n; // room to ask every position once
		return static_cast<int>(r_.between(1, roll <= 90 ? 60 : 300));
	}

	// Separates an integer from what follows it: the next token may touch it
	// only if it cannot be taken for more digits.
	void after_int(char next)
	{
		if (next >= '0' && next <= '9')
			gap(false);
		else
			gap(true);
	}

	// Writes `count` letters; `lead_in` writes what goes before the first
	// one, given that letter.
	template <class LeadIn> void letters(int count, token_kind kind, int n, int style, LeadIn lead_in)
	{
		// Some cases favour one letter, so that runs of one-sided folds and of
		// all-face-up deals come up.
		const int bias = static_cast<int>(r_.between(0, 5));
		for (int i = 0; i < count; ++i) {
			char c;
			if (bias == 0)
				c = kind == token_kind::face ? 'U' : 'L';
			else if (bias == 1)
				c = kind == token_kind::face ? 'D' : 'R';
			else
				c = kind == token_kind::face ? letter('U', 'u', 'D') : letter('L', 'l', 'R');
			if (i == 0)
				lead_in(c);
			else if (style == 0)
				in_.text += ' ';
			else if (style == 2)
				gap(true);
			add(std::string(1, c), kind, n);
		}
	}

	void test_case(bool small)
	{
		const int n = card_count(small);
		// 0: letters spaced, 1: letters run together, 2: mixed gaps.
		const int style = static_cast<int>(r_.between(0, 2));
		const bool lines = r_.chance(60);
		const auto section = [&](char) {
			if (lines)
				in_.text += '\n';
			else
				gap(style != 0);
		};
		add(spell(n), token_kind::count, n);
		letters(n, token_kind::face, n, style, [&](char first) {
			if (lines)
				in_.text += '\n';
			else
				after_int(first);
		});
		if (n > 1)
			letters(n - 1, token_kind::fold, n, style, section);
		section(' ');
		const int q = query_count(small, n);
		add(spell(q), token_kind::queries, n);
		// Repeated positions are common: draw from a few favourites now and
		// then.
		const int favourite = static_cast<int>(r_.between(1, n));
		for (int k = 0; k < q; ++k) {
			if (lines && k > 0 && r_.chance(3))
				in_.text += '\n';
			else
				gap(false);
			int pos;
			if (r_.chance(15))
				pos = favourite;
			else if (r_.chance(10))
				pos = r_.chance(50) ? 1 : n;
			else
				pos = static_cast<int>(r_.between(1, n));
			add(spell(pos), token_kind::position, n);
		}
		gap(false);
	}

	void end_count()
	{
		static const char *const ends[] = {"0",  "0",  "0",  "0",    "-0",         "+0",
		                                   "00", "-1", "-7", "-100", "-2147483648"};
		add(r_.pick(ends), token_kind::end_count, 0);
	}

	// Nothing after the count that ends the input is read, so anything may
	// follow it, as long as it does not lengthen the count itself.
	void garbage_after_end()
	{
		static const char *const words[] = {"5", "U",   "L", "1 1", "abc",      "-",           "99999999999",
		                                    "#", "101", "0", "x7",  "\xff\xfe", "3 UUU LL 1 1"};
		const int count = static_cast<int>(r_.between(1, 6));
		for (int i = 0; i < count; ++i) {
			const std::string w = r_.pick(words);
			// The first word may touch the count unless it would extend it.
			const bool touches = i == 0 && r_.chance(30) && !(w[0] >= '0' && w[0] <= '9');
			if (!touches)
				gap(false);
			in_.text += w;
		}
		if (r_.chance(50))
			in_.text += '\n';
	}

	random_source &r_;
	input_file &in_;
};

input_file make_input(random_source &r, const case_shape &shape)
{
	input_file in;
	input_generator(r, in).file(shape);
	return in;
}

// Makes a broken file out of a small well-formed one. Returns a short
// description of what was done, for the failure report.
std::string damage(random_source &r, input_file &in)
{
	std::string &t = in.text;
	std::vector<input_token> &toks = in.tokens;
	const auto pick_token = [&](auto wanted) -> const input_token * {
		std::vector<const input_token *> found;
		for (const input_token &k : toks)
			if (wanted(k.kind))
				found.push_back(&k);
		if (found.empty())
			return nullptr;
		return found[r.next() % found.size()];
	};
	const auto any = [](token_kind) { return true; };
	const auto integer = [](token_kind k) {
		return k == token_kind::count || k == token_kind::queries || k == token_kind::position;
	};
	const auto replace = [&](const input_token &k, const std::string &with) {
		t.replace(k.begin, k.end - k.begin, with);
	};

	std::string what;
	switch (r.between(0, 7)) {
	case 0: {
		const std::size_t at = r.below(t.size());
		t.resize(at);
		return "truncated at byte " + std::to_string(at);
	}
	case 1: {
		const input_token *k = pick_token(any);
		const std::size_t at = k->begin + r.below(k->end - k->begin + 1);
		t.resize(at);
		return "truncated in or after a token at byte " + std::to_string(at);
	}
	case 2: {
		static const char *const garbage[] = {
		        "x",          "-",           "+",          "+-1",        "--2",         "abc",
		        "#",          "12abc",       "0x5",        "U",          "99999999999", "-99999999999",
		        "2147483648", "-2147483649", "4294967297", "2147483647", "-2147483648", "1e3"};
		const input_token *k = pick_token(integer);
		const std::string g = r.pick(garbage);
		replace(*k, g);
		what = "integer replaced with '" + g + "'";
		break;
	}
	case 3: {
		static const char *const counts[] = {"101",        "102", "1000", "99999999999",
		                                     "2147483648", "-",   "+",    "100"};
		const input_token *k = pick_token([](token_kind kind) { return kind == token_kind::count; });
		const std::string g = r.pick(counts);
		replace(*k, g);
		what = "count replaced with '" + g + "'";
		break;
	}
	case 4: {
		const input_token *k = pick_token([](token_kind kind) { return kind == token_kind::position; });
		if (!k)
			k = pick_token(integer);
		const long long n = k->n;
		const long long options[] = {0, n + 1, -1, n + r.between(2, 50), 2147483647LL, -2147483647LL - 1, n, 1};
		const std::string g = std::to_string(r.pick(options));
		replace(*k, g);
		what = "position replaced with " + g;
		break;
	}
	case 5: {
		const input_token *k = pick_token([](token_kind kind) { return kind == token_kind::queries; });
		if (!k)
			k = pick_token(integer);
		const std::string g = r.chance(20) ? "2147483647" : std::to_string(r.between(1, 12));
		replace(*k, g);
		what = "query count replaced with " + g;
		break;
	}
	case 6: {
		const input_token *k = pick_token(any);
		replace(*k, "");
		what = "token at byte " + std::to_string(k->begin) + " deleted";
		break;
	}
	default: {
		static const char *const extra[] = {" x ", " - ",   " 5 ", " U ",          " L ",
		                                    " 0 ", " 101 ", "Q",   " 99999999999 "};
		const input_token *k = pick_token(any);
		const std::string g = r.pick(extra);
		t.insert(k->end, g);
		what = "'" + g + "' inserted at byte " + std::to_string(k->end);
		break;
	}
	}
	toks.clear(); // stale from here on
	if (!t.empty() && r.chance(30)) {
		const std::size_t at = r.below(t.size());
		t.resize(at);
		what += ", then truncated at byte " + std::to_string(at);
	}
	return what;
}

// ---------------------------------------------------------------- running

// Shows the bytes where two texts first differ, with a line of context.
std::string first_difference(const std::string &want, const std::string &got)
{
	std::size_t i = 0;
	while (i < want.size() && i < got.size() && want[i] == got[i])
		++i;
	const std::size_t from = want.rfind('\n', i == 0 ? 0 : i - 1);
	const std::size_t start = from == std::string::npos ? 0 : from + 1;
	std::ostringstream s;
	s << "first difference at byte " << i << " (expected " << want.size() << " bytes, got " << got.size()
	  << ")\n  expected: " << want.substr(start, std::min<std::size_t>(want.find('\n', i) - start, 120))
	  << "\n  got:      " << got.substr(start, std::min<std::size_t>(got.find('\n', i) - start, 120)) << "\n";
	return s.str();
}

// Lists what is wrong with the program's run, or returns "" when it ran as
// the model says.
std::string judge(const prediction &want, const run_result &got)
{
	std::ostringstream s;
	const int status = want.failed ? 1 : 0;
	if (got.status < 0)
		s << "killed by signal " << -got.status << "\n";
	else if (got.status != status)
		s << "exit status " << got.status << ", expected " << status << "\n";
	if (!got.std_out.empty())
		s << "wrote to standard output: " << quote(got.std_out) << "\n";
	if (!got.made_output)
		s << "pilefold.out was not created\n";
	else if (got.out != want.out)
		s << "pilefold.out differs from the model: " << first_difference(want.out, got.out);
	if (got.bare_lf)
		s << "a line of pilefold.out ends with LF, not CR LF\n";
	if (!got.strays.empty())
		s << "left files:" << got.strays << "\n";
	if (want.failed) {
		const std::string prefix =
		        "pilefold: pilefold.in:" + want.where + ": pile " + std::to_string(want.pile) + ": ";
		const std::size_t nl = got.err.find('\n');
		if (got.err.compare(0, prefix.size(), prefix) != 0 || nl == std::string::npos || nl <= prefix.size() ||
		    got.err.substr(nl + 1) != want.note)
			s << "standard error should be one line starting '" << prefix << "'"
			  << (want.note.empty() ? "" : ", then " + quote(want.note)) << ", got:\n"
			  << got.err.substr(0, 2000);
	} else if (!got.err.empty()) {
		s << "standard error should be empty, got:\n" << got.err.substr(0, 2000);
	}
	return s.str();
}

int parse_arg(const char *s, const char *what)
{
	char *end = nullptr;
	errno = 0;
	const long v = std::strtol(s, &end, 10);
	if (*s == '\0' || *end != '\0' || errno != 0 || v < 0 || v > INT_MAX) {
		std::cerr << "pilefold_model: bad " << what << " '" << s << "'\n";
		std::exit(2);
	}
	return static_cast<int>(v);
}

int usage()
{
	std::cerr << "usage: pilefold_random valid|broken SEED FILES PROGRAM\n"
	             "       pilefold_random predict FILE\n";
	return 2;
}

int report_failure(const std::string &mode, int seed, int file, const std::string &input, const prediction &want,
                   const std::string &problems, const std::string &note)
{
	const std::string kept =
	        keep_failing_input("pilefold_random", mode, static_cast<std::uint64_t>(seed), file, input);
	std::cerr << "FAIL: " << mode << " seed " << seed << ", file " << file << note << "\n"
	          << problems << "model expects exit status " << (want.failed ? 1 : 0);
	if (want.failed)
		std::cerr << " while reading pile " << want.pile;
	std::cerr << "\nexpected pilefold.out: " << quote(want.out) << "\ninput kept in " << kept << "\n";
	return 1;
}

// Valid files hold this many test cases each.
const int valid_cases = 12;

int run_valid(const std::string &program, int seed, int files)
{
	program_runner runner("pilefold");
	random_source r(static_cast<std::uint64_t>(seed));
	long long total_cases = 0, total_lines = 0;
	for (int f = 1; f <= files; ++f) {
		const input_file in = make_input(r, case_shape{valid_cases, false});
		const prediction want = predict(in.text);
		if (want.failed) {
			std::cerr << "generator made a bad file (seed " << seed << ", file " << f << ")\n";
			return 2;
		}
		const run_result got = runner.run(program, in.text);
		const std::string problems = judge(want, got);
		if (!problems.empty())
			return report_failure("valid", seed, f, in.text, want, problems, "");
		total_cases += want.cases;
		total_lines += std::count(want.out.begin(), want.out.end(), '\n');
	}
	std::cout << "valid: seed " << seed << ": " << files << " files, " << total_cases << " test cases, "
	          << total_lines << " output lines agree with the model\n";
	return 0;
}

int run_broken(const std::string &program, int seed, int files)
{
	program_runner runner("pilefold");
	random_source r(static_cast<std::uint64_t>(seed));
	int failed = 0;
	for (int f = 1; f <= files; ++f) {
		input_file in = make_input(r, case_shape{static_cast<int>(r.between(1, 4)), true});
		const std::string what = damage(r, in);
		const prediction want = predict(in.text);
		const run_result got = runner.run(program, in.text);
		const std::string problems = judge(want, got);
		if (!problems.empty())
			return report_failure("broken", seed, f, in.text, want, problems, " (" + what + ")");
		failed += want.failed;
	}
	std::cout << "broken: seed " << seed << ": " << files << " files agree with the model (" << failed
	          << " stopped on bad input, " << files - failed << " ran to the end)\n";
	return 0;
}

} // namespace

int main(int argc, char **argv)
{
	if (!model_reproduces_examples())
		return 2;
	if (argc < 2)
		return usage();
	const std::string mode = argv[1];
	if (mode == "predict" && argc == 3) {
		std::string input;
		if (!read_file(argv[2], input)) {
			std::cerr << "pilefold_random: cannot read " << argv[2] << "\n";
			return 2;
		}
		const prediction p = predict(input);
		std::cout << p.out;
		std::cerr << "exit status " << (p.failed ? 1 : 0);
		if (p.failed)
			std::cerr << ", stops at " << p.where << " while reading pile " << p.pile;
		std::cerr << "\n";
		return 0;
	}
	if (argc != 5)
		return usage();
	const int seed = parse_arg(argv[2], "seed"), files = parse_arg(argv[3], "file count");
	if (mode == "valid")
		return run_valid(argv[4], seed, files);
	if (mode == "broken")
		return run_broken(argv[4], seed, files);
	return usage();
}
