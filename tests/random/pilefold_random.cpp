// Randomized comparison of pilefold against an independent model.
//
// The model does not mirror the program's in-place table. It acts out the
// folds the way a person would at a table: a row of piles, each a list of
// cards from top to bottom; turning a pile over reverses the list and flips
// every card. It also reads the input the way the program's stream does and
// predicts where the program must stop on bad input.
//
// The command line, the seeding of files, the stop rule and the checks of
// each run are those of every driver (random_driver.h). "valid" files hold 12
// well-formed test cases each; "broken" ones are made from small
// well-formed ones by truncating them or replacing, deleting or inserting
// tokens. Either way the exit status, the bytes of pilefold.out and the
// whole of standard error must be what the model predicts: on bad input the
// line that says where the item being read starts (or where the input
// ends, when it is missing), the pile, the item, what is wrong with it and
// the token quoted, and past a case's letters the note on where that case
// starts and what its letters were.
//
// The model is given the input as the program reads it (reading_model.h),
// though no generated file holds the 0x1A byte at which Windows text mode
// ends it.

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <string>
#include <vector>

#include "random_driver.h"
#include "reading_model.h"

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

const int max_cards = 100;

// What the program does with `input`: the piles are laid out by hand, and
// reading stops at the first item that is missing or wrong.
outcome predict(const std::string &input, const std::string &program)
{
	outcome p;
	token_reader in(input);
	row_of_piles table;
	std::string note; // past a case's letters, the note that ends a message
	for (int pile = 1;; ++pile) {
		// Item `item` of this pile is missing when `wrong` is empty.
		const auto fail = [&](const char *item, const std::string &wrong) {
			p.status = 1;
			p.err = program + ": pilefold.in:" + in.where() + ": pile " + std::to_string(pile) + ": " +
			        item + " is " + (wrong.empty() ? "missing" : wrong + ": " + in.token()) + "\n" + note;
			return p;
		};
		note.clear();
		if (in.at_end())
			return p;
		// A card count may run into its face letters; beyond the range of
		// int it is under its least value or over the most cards.
		const integer_token count = in.read_integer();
		const std::string case_start = in.where();
		if (count.kind != integer_token::integer)
			return fail("card count", "not an integer");
		if (const int side = count.outside(INT_MIN, max_cards))
			return fail("card count", side < 0 ? "under " + std::to_string(INT_MIN) : "over 100");
		const int n = static_cast<int>(count.value());
		if (n <= 0)
			return p;
		std::string letters[2];
		std::vector<bool> faces;
		for (int i = 0; i < n; ++i) {
			char c;
			if (!in.read_byte(c))
				return fail("face letter", "");
			letters[0] += c;
			faces.push_back(c == 'U');
		}
		table.deal(faces);
		for (int i = 0; i < n - 1; ++i) {
			char c;
			if (!in.read_byte(c))
				return fail("fold letter", "");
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
		note = program + ": pilefold.in:" + case_start + ": note: pile " + std::to_string(pile) +
		       " starts here: " + std::to_string(n) + (n == 1 ? " card" : " cards") + ", face letters " +
		       quote_like_programs(letters[0]) + ", fold letters " + quote_like_programs(letters[1]) + "\n";
		// The query count and positions must end where their tokens end.
		const integer_token queries = in.read_integer();
		if (queries.kind == integer_token::missing)
			return fail("query count", "");
		if (queries.kind != integer_token::integer || !queries.ended)
			return fail("query count", "not an integer");
		if (const int side = queries.outside(INT_MIN, INT_MAX))
			return fail("query count",
			            side < 0 ? "under " + std::to_string(INT_MIN) : "over " + std::to_string(INT_MAX));
		for (long long k = 0; k < queries.value(); ++k) {
			const integer_token pos = in.read_integer();
			if (pos.kind == integer_token::missing)
				return fail("query position", "");
			if (pos.kind != integer_token::integer || !pos.ended)
				return fail("query position", "not an integer");
			if (pos.outside(1, n) != 0)
				return fail("query position", "outside 1.." + std::to_string(n));
			const card &c = result[static_cast<std::size_t>(pos.value() - 1)];
			p.out += "Card " + std::to_string(pos.value()) + " is a face " + (c.face_up ? "up " : "down ") +
			         std::to_string(c.number) + ".\n";
		}
	}
}

// Worked examples of folding and of reading, with the messages worked out
// by hand.
const std::vector<worked_example> examples = {
        // Folding.
        {"5\nU D U D U\nL L R R\n2\n1 5\n0\n", "Pile 1\nCard 1 is a face up 4.\nCard 5 is a face up 3.\n", ""},
        {"4 UUDU RLR 4 1 2 3 4",
         "Pile 1\nCard 1 is a face up 3.\nCard 2 is a face up 4.\n"
         "Card 3 is a face down 1.\nCard 4 is a face up 2.\n",
         ""},
        {"3 UUU LL 3 1 2 3 3 UUU RR 3 1 2 3 0",
         "Pile 1\nCard 1 is a face down 2.\nCard 2 is a face up 1.\nCard 3 is a face up 3.\n"
         "Pile 2\nCard 1 is a face down 2.\nCard 2 is a face up 3.\nCard 3 is a face up 1.\n",
         ""},
        {"2 UD L 2 1 2 2 UD R 2 1 2 0",
         "Pile 1\nCard 1 is a face down 1.\nCard 2 is a face down 2.\n"
         "Pile 2\nCard 1 is a face up 2.\nCard 2 is a face up 1.\n",
         ""},
        // One card, lower-case letters, query counts of zero or less, an
        // early end.
        {"1 U 1 1 1 u 2 1 1 -1",
         "Pile 1\nCard 1 is a face up 1.\n"
         "Pile 2\nCard 1 is a face down 1.\nCard 1 is a face down 1.\n",
         ""},
        {"2 UU l 0 3 UUU LL -2", "Pile 1\nPile 2\n", ""},
        {"0 5 U U U U U", "", ""},
        {"", "", ""},
        {" \t\n\v\f\r", "", ""},
        // Reading: every kind of whitespace; a letter may be followed at once
        // by an integer, and an integer ends at the first non-digit.
        {"\v1\fU\r+1\t01 -2147483648 x", "Pile 1\nCard 1 is a face up 1.\n", ""},
        {"1 U1 1 1x", "Pile 1\nCard 1 is a face up 1.\nPile 2\n",
         "pilefold: pilefold.in:1:10: pile 2: query count is missing\n"
         "pilefold: pilefold.in:1:8: note: pile 2 starts here: 1 card, face letters \"x\", fold letters "
         "\"\"\n"},
        // A query count or position must end where its token ends.
        {"1 U 2 1 1x", "Pile 1\nCard 1 is a face up 1.\n",
         "pilefold: pilefold.in:1:9: pile 1: query position is not an integer: \"1x\"\n"
         "pilefold: pilefold.in:1:1: note: pile 1 starts here: 1 card, face letters \"U\", fold letters "
         "\"\"\n"},
        {"1 U 1x 1", "Pile 1\n",
         "pilefold: pilefold.in:1:5: pile 1: query count is not an integer: \"1x\"\n"
         "pilefold: pilefold.in:1:1: note: pile 1 starts here: 1 card, face letters \"U\", fold letters "
         "\"\"\n"},
        // Bad input: the lines before the problem stay.
        {"3 UUU LL 2 3 4", "Pile 1\nCard 3 is a face up 3.\n",
         "pilefold: pilefold.in:1:14: pile 1: query position is outside 1..3: \"4\"\n"
         "pilefold: pilefold.in:1:1: note: pile 1 starts here: 3 cards, face letters \"UUU\", fold letters "
         "\"LL\"\n"},
        {"1 U 0 1 U 1 0", "Pile 1\nPile 2\n",
         "pilefold: pilefold.in:1:13: pile 2: query position is outside 1..1: \"0\"\n"
         "pilefold: pilefold.in:1:7: note: pile 2 starts here: 1 card, face letters \"U\", fold letters "
         "\"\"\n"},
        {"1 U 0 -", "Pile 1\n", "pilefold: pilefold.in:1:7: pile 2: card count is not an integer: \"-\"\n"},
        {"1 U 0 2147483648", "Pile 1\n", "pilefold: pilefold.in:1:7: pile 2: card count is over 100: \"2147483648\"\n"},
        {"1 U -2147483649", "Pile 1\n",
         "pilefold: pilefold.in:1:5: pile 1: query count is under -2147483648: \"-2147483649\"\n"
         "pilefold: pilefold.in:1:1: note: pile 1 starts here: 1 card, face letters \"U\", fold letters "
         "\"\"\n"},
        {"-2147483649", "", "pilefold: pilefold.in:1:1: pile 1: card count is under -2147483648: \"-2147483649\"\n"},
        {"101", "", "pilefold: pilefold.in:1:1: pile 1: card count is over 100: \"101\"\n"},
        {"3 UU", "", "pilefold: pilefold.in:1:5: pile 1: face letter is missing\n"},
        {"3 UUU L", "", "pilefold: pilefold.in:1:8: pile 1: fold letter is missing\n"},
        {"3 UUU LL", "Pile 1\n",
         "pilefold: pilefold.in:1:9: pile 1: query count is missing\n"
         "pilefold: pilefold.in:1:1: note: pile 1 starts here: 3 cards, face letters \"UUU\", fold letters "
         "\"LL\"\n"},
        {"3 UUU LL 1", "Pile 1\n",
         "pilefold: pilefold.in:1:11: pile 1: query position is missing\n"
         "pilefold: pilefold.in:1:1: note: pile 1 starts here: 3 cards, face letters \"UUU\", fold letters "
         "\"LL\"\n"},
        // Lines end with LF, CR or CR LF; tokens are quoted with what cannot
        // be seen made visible and cut after 32 bytes.
        {"1\r\nU\r1\n\"\\\x7f", "Pile 1\n",
         "pilefold: pilefold.in:4:1: pile 1: query position is not an integer: \"\\\"\\\\\\x7f\"\n"
         "pilefold: pilefold.in:1:1: note: pile 1 starts here: 1 card, face letters \"U\", fold letters "
         "\"\"\n"},
        {"2 UD L 1 999999999999999999999999999999999999", "Pile 1\n",
         "pilefold: pilefold.in:1:10: pile 1: query position is outside 1..2: "
         "\"99999999999999999999999999999999\"...\n"
         "pilefold: pilefold.in:1:1: note: pile 1 starts here: 2 cards, face letters \"UD\", fold letters "
         "\"L\"\n"},
};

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

// ---------------------------------------------------------------- files

generated_file generate(random_source &r, bool broken)
{
	generated_file f;
	if (!broken) {
		// Valid files hold this many test cases each.
		const input_file in = make_input(r, case_shape{12, false});
		f.input = in.text;
		if (predict(f.input, "pilefold").status != 0)
			f.tool_fault = "the generator made a file that the model finds bad";
		return f;
	}
	input_file in = make_input(r, case_shape{static_cast<int>(r.between(1, 4)), true});
	f.note = damage(r, in) + "; ";
	f.input = in.text;
	return f;
}

} // namespace

int main(int argc, char **argv)
{
	return run_driver(random_driver{"pilefold_random", "pilefold", generate, predict, examples, "pilefold"}, argc,
	                  argv);
}
