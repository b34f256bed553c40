// Randomized comparison of totlin_scan and totlin_stream with a sum of our own.
//
// The command line, the seeding of files, the stop rule and the checks of
// each run are those of every driver (random_driver.h); the tests run both
// programs on every file. "valid" files hold a count and at least that many
// well-formed values in all sorts of layouts; "broken" files start out valid
// and are then cut short, or have a token replaced, removed, glued to its
// neighbour or pushed out of range.
//
// The expected outcome of every file comes from a reader written here from
// the input rules alone:
//   - whitespace is space, \t, \n, \v, \f and \r;
//   - an integer is an optional '+' or '-' and one or more decimal digits,
//     read as far as the digits go, so "1x" reads as 1 and then "x";
//   - the count is a signed 32-bit integer; a count of zero or less reads
//     nothing more and the answer is 0;
//   - otherwise that many signed 64-bit values are read and summed modulo
//     2^64; whatever follows them is never looked at;
//   - the count and every counted value must end at whitespace or the end
//     of the file ("3x" is not an integer, and "1-2" is one bad token, not
//     the values 1 and -2);
//   - when the count or one of the counted values is missing, is not an
//     integer or is out of range, the program exits with status 1, leaves
//     totlin.out empty and writes one line to standard error:
//     "NAME: totlin.in:LINE:COLUMN: " where the token starts (or, when it is
//     missing, where the input ends), then "count is missing", or "count"
//     or "value K" followed by "is not an integer", "is under LEAST" or "is
//     over MOST" and the token quoted, or, for a value missing, "expected
//     COUNT value(s), found K-1".
// The sum is kept exactly in 128 bits and only reduced modulo 2^64 at the
// end. On valid files the reader is itself checked against the values the
// generator chose, so a slip in either shows up as a fault of this tool.
//
// For a Windows build (see reading_model.h) input ends at the first 0x1A byte.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "random_driver.h"
#include "reading_model.h"

namespace {

__extension__ typedef __int128 i128;
__extension__ typedef unsigned __int128 u128;

const i128 one = 1;
const i128 int32_min = -(one << 31);
const i128 int32_max = (one << 31) - 1;
const i128 int64_min = -(one << 63);
const i128 int64_max = (one << 63) - 1;
const i128 two_to_64 = one << 64;

// In [lo, hi]; the span may be as wide as 2^64.
i128 range(random_source &r, i128 lo, i128 hi)
{
	u128 span = static_cast<u128>(hi - lo) + 1;
	return lo + static_cast<i128>(static_cast<u128>(r.next()) % span);
}

std::string digits(u128 m)
{
	std::string s;
	do {
		s.insert(s.begin(), static_cast<char>('0' + static_cast<int>(m % 10)));
		m /= 10;
	} while (m != 0);
	return s;
}

u128 magnitude(i128 v)
{
	return v < 0 ? static_cast<u128>(-v) : static_cast<u128>(v);
}

std::string decimal(i128 v)
{
	return (v < 0 ? "-" : "") + digits(magnitude(v));
}

// The answer line for an exact total: reduced modulo 2^64 into the signed
// 64-bit range, plain decimal, one line end.
std::string sum_line(i128 exact)
{
	i128 low = static_cast<i128>(static_cast<u128>(exact) & ((static_cast<u128>(1) << 64) - 1));
	if (low > int64_max)
		low -= two_to_64;
	return decimal(low) + "\n";
}

// ---------------------------------------------------------------------------
// Reading a file the way the rules describe.

// What is wrong with an integer `t` read where one from lo to hi is due,
// or "" when nothing is.
std::string integer_fault(const integer_token &t, long long lo, long long hi)
{
	if (t.kind != integer_token::integer || !t.ended)
		return "not an integer";
	const int side = t.outside(lo, hi);
	return side == 0 ? "" : side < 0 ? "under " + std::to_string(lo) : "over " + std::to_string(hi);
}

outcome predict(const std::string &input, const std::string &program)
{
	token_reader in(input);
	const auto fail = [&](const std::string &what) {
		return outcome{1, "", program + ": totlin.in:" + in.where() + ": " + what + "\n"};
	};
	const integer_token count = in.read_integer();
	if (count.kind == integer_token::missing)
		return fail("count is missing");
	const std::string count_fault = integer_fault(count, INT32_MIN, INT32_MAX);
	if (!count_fault.empty())
		return fail("count is " + count_fault + ": " + in.token());
	i128 sum = 0;
	for (long long k = 1; k <= count.value(); ++k) {
		const integer_token v = in.read_integer();
		if (v.kind == integer_token::missing)
			return fail("expected " + std::to_string(count.value()) +
			            (count.value() == 1 ? " value" : " values") + ", found " + std::to_string(k - 1));
		const std::string fault = integer_fault(v, INT64_MIN, INT64_MAX);
		if (!fault.empty())
			return fail("value " + std::to_string(k) + " is " + fault + ": " + in.token());
		sum += v.value();
	}
	return outcome{0, sum_line(sum), ""};
}

// Worked examples, with the sums and messages worked out by hand: an input
// and the line of its sum, or an input and its message after the program's
// name and the file's.
std::vector<worked_example> worked_examples()
{
	const std::pair<const char *, const char *> sums[] = {
	        {"3\n1 2 3\n", "6"},
	        // Nothing after the values is read; a count of zero or less reads
	        // none.
	        {"1 5 x", "5"},
	        {"-2147483648 5", "0"},
	        {"0 x", "0"},
	        // The sum wraps around modulo 2^64.
	        {"2 9223372036854775807 1", "-9223372036854775808"},
	};
	// Where the token starts or the input ends, lines ended by LF or CR LF,
	// the bound, and the token quoted: bytes that cannot be seen as escapes,
	// and no more than 32 of them.
	const std::pair<std::string, std::string> messages[] = {
	        {"", "1:1: count is missing"},
	        {"  \n ", "2:2: count is missing"},
	        {"3x 1 2 3", "1:1: count is not an integer: \"3x\""},
	        {"2147483648 1", "1:1: count is over 2147483647: \"2147483648\""},
	        {"-2147483649", "1:1: count is under -2147483648: \"-2147483649\""},
	        {"3 1 -2", "1:7: expected 3 values, found 2"},
	        {"1 \n", "2:1: expected 1 value, found 0"},
	        {"1 1-2 3", "1:3: value 1 is not an integer: \"1-2\""},
	        {"2\r\n9223372036854775807\r\n-9223372036854775809",
	         "3:1: value 2 is under -9223372036854775808: \"-9223372036854775809\""},
	        {"1 +" + std::string(34, '0') + std::string(20, '9'),
	         "1:3: value 1 is over 9223372036854775807: \"+" + std::string(31, '0') + "\"..."},
	        {"1 \xef\xbc\x91", "1:3: value 1 is not an integer: \"\\xef\\xbc\\x91\""},
	        {"\xef\xbb\xbf" + std::string(40, '7'), "1:1: count is not an integer: \"\\xef\\xbb\\xbf" +
	                                                        std::string(29, '7') +
	                                                        "\"... (the file starts with a UTF-8 byte-order mark)"},
	};
	std::vector<worked_example> examples;
	for (const auto &e : sums)
		examples.push_back(worked_example{e.first, e.second + std::string("\n"), ""});
	for (const auto &e : messages)
		examples.push_back(worked_example{e.first, "", "totlin_scan: totlin.in:" + e.second + "\n"});
	return examples;
}

// ---------------------------------------------------------------------------
// Generating files.

// A file as tokens with the text around them, so that single tokens can be
// replaced, removed or glued to the next one. tok[0] is the count and
// tok[1..] the values, counted or not, then anything after them.
struct document {
	std::string lead;
	std::vector<std::string> tok;
	std::vector<std::string> after; // after[i] follows tok[i]

	std::string text() const
	{
		std::string s = lead;
		for (std::size_t i = 0; i < tok.size(); ++i)
			s += tok[i] + after[i];
		return s;
	}
};

// Whitespace for one file, in one of several layouts. Between two tokens it
// is never empty; after the last token it may be.
class spacer {
public:
	explicit spacer(random_source &r) : layout_(r.below(8)), per_line_(2 + r.below(15))
	{
	}

	std::string between(random_source &r, std::size_t index)
	{
		switch (layout_) {
		case 0:
			return "\n"; // one per line
		case 1:
			return "\r\n"; // CR LF line ends
		case 2:
			return r.chance(95) ? " " : "  "; // all on one line
		case 3:
			return r.chance(90) ? "\t" : " \t"; // tabs
		case 4:
			return index % per_line_ == per_line_ - 1 ? "\n" : " "; // wrapped
		case 5:
			return index == 0 ? "\n" : " "; // count on a line of its own
		case 6:
			return index % per_line_ == per_line_ - 1 ? "\r\n" : "\t";
		default:
			return mess(r);
		}
	}

	std::string lead(random_source &r)
	{
		return r.chance(15) ? mess(r) : "";
	}

	std::string trailing(random_source &r)
	{
		switch (r.below(5)) {
		case 0:
			return "";
		case 1:
			return mess(r);
		default:
			return layout_ == 1 || layout_ == 6 ? "\r\n" : "\n";
		}
	}

	static std::string mess(random_source &r)
	{
		static const char spaces[] = " \t\n\v\f\r";
		if (r.chance(15))
			return r.pick(std::vector<std::string>{"\n\n", "\r\n\r\n", "\n \n\t", "\n\n\n"});
		std::string s;
		for (std::size_t n = 1 + r.below(4); n > 0; --n)
			s += spaces[r.below(6)];
		return s;
	}

private:
	std::size_t layout_;
	std::size_t per_line_;
};

// A signed 64-bit value, with the extremes and the values near them far
// more likely than a uniform draw would make them.
i128 random_value(random_source &r)
{
	switch (r.below(10)) {
	case 0:
	case 1: {
		static const std::vector<i128> edges = {int64_min, int64_min + 1, int64_max, int64_max - 1, 0, 1, -1};
		return r.pick(edges);
	}
	case 2: { // within a power of ten of a limit
		i128 reach = 1;
		for (std::size_t k = r.below(19); k > 0; --k)
			reach *= 10;
		return r.chance(50) ? int64_max - range(r, 0, reach) : int64_min + range(r, 0, reach);
	}
	case 3:
		return range(r, -1000, 1000);
	case 4:
	case 5: { // a uniform number of digits, so short and long values mix
		std::size_t n = 1 + r.below(19);
		i128 lo = 1;
		for (std::size_t k = 1; k < n; ++k)
			lo *= 10;
		i128 hi = lo * 10 - 1;
		if (hi > int64_max)
			hi = int64_max;
		if (n == 1)
			lo = 0;
		i128 m = range(r, lo, hi);
		return r.chance(50) ? -m : m;
	}
	case 6: { // a power of two and its neighbours
		i128 p = one << r.below(63);
		i128 v = p + range(r, -1, 1);
		return r.chance(50) ? -v : v;
	}
	default:
		return range(r, int64_min, int64_max); // any bit pattern
	}
}

// A value's text: sometimes a plus sign (or "-0"), sometimes leading zeros,
// rarely a great many of them.
std::string render(random_source &r, i128 v)
{
	std::string s;
	if (v < 0)
		s = "-";
	else if (r.chance(12))
		s = "+";
	else if (v == 0 && r.chance(20))
		s = "-";
	if (r.chance(10)) {
		std::size_t zeros = r.chance(85) ? 1 + r.below(3) : r.chance(85) ? 1 + r.below(40) : 1 + r.below(3000);
		s.append(zeros, '0');
	}
	return s + digits(magnitude(v));
}

// Tokens that are not integers, or not only one: each sits between
// whitespace. Read as far as the digits go, "1x" is 1 and then "x", and
// "- 1" is a lone sign.
const std::vector<std::string> garbage = {"x",    "1x",   "x1",           "-",       "+",
                                          "--1",  "+-1",  "-+1",          "++1",     "1-",
                                          "1+",   "- 1",  "+\n7",         "0x1F",    "1e3",
                                          "1.5",  ".5",   "1,000",        "one",     "nan",
                                          "inf",  "#",    "_1",           "(1)",     std::string(1, '\0'),
                                          "\x1a", "\xff", "\xef\xbc\x91", "\xc2\xa0"};

std::vector<std::string> garbage_tail(random_source &r)
{
	std::vector<std::string> t;
	for (std::size_t n = 1 + r.below(4); n > 0; --n) {
		switch (r.below(3)) {
		case 0:
			t.push_back(r.pick(garbage));
			break;
		case 1:
			t.push_back("99999999999999999999999999");
			break;
		default:
			t.push_back(render(r, random_value(r)));
		}
	}
	return t;
}

i128 random_count(random_source &r, bool large)
{
	switch (r.below(20)) {
	case 0:
		return 0;
	case 1:
		return r.pick(std::vector<i128>{-1, int32_min, range(r, -100, -2), range(r, int32_min, -1)});
	case 2:
	case 3:
	case 4:
	case 5:
	case 6:
	case 7:
	case 8:
	case 9:
		return range(r, 1, 10);
	case 10:
	case 11:
	case 12:
	case 13:
	case 14:
	case 15:
		return range(r, 11, large ? 200 : 40);
	case 16:
	case 17:
	case 18:
		return range(r, large ? 201 : 41, large ? 2000 : 400);
	default:
		return large ? range(r, 2001, 5000) : range(r, 1, 10);
	}
}

struct made {
	document doc;
	i128 count;
	i128 sum; // the exact sum of the counted values
};

// A well-formed file: the count, at least that many values, sometimes more
// values or garbage after them, in a random layout.
made make_valid(random_source &r, bool large)
{
	made m;
	m.count = random_count(r, large);
	m.sum = 0;
	std::vector<std::string> tok = {render(r, m.count)};
	i128 counted = m.count > 0 ? m.count : 0;
	for (i128 i = 0; i < counted; ++i) {
		i128 v = random_value(r);
		m.sum += v;
		tok.push_back(render(r, v));
	}
	if (m.count <= 0 ? r.chance(70) : r.chance(25)) {
		for (std::size_t n = 1 + r.below(10); n > 0; --n)
			tok.push_back(render(r, random_value(r)));
	}
	if (m.count <= 0 ? r.chance(40) : r.chance(15)) {
		for (const std::string &g : garbage_tail(r))
			tok.push_back(g);
	}
	spacer spacer(r);
	m.doc.lead = spacer.lead(r);
	m.doc.tok = tok;
	for (std::size_t i = 0; i + 1 < tok.size(); ++i)
		m.doc.after.push_back(spacer.between(r, i));
	m.doc.after.push_back(spacer.trailing(r));
	return m;
}

// A count that is not a signed 32-bit integer, though some read as a small
// one once they are cut to 32 bits or wrap around 64.
std::string bad_count(random_source &r, i128 count)
{
	std::vector<i128> v = {
	        int32_max + 1,       int32_min - 1,     (one << 32) - 1,      one << 32,
	        (one << 32) + count, two_to_64 + count, -(one << 32) + count, int32_max + range(r, 1, 1000000),
	        int64_max + 1};
	if (r.chance(15)) {
		std::string s(20 + r.below(20), '9');
		return r.chance(50) ? "-" + s : s;
	}
	std::string s = decimal(r.pick(v));
	if (r.chance(20))
		s.insert(s[0] == '-' ? 1 : 0, std::string(1 + r.below(10), '0'));
	return s;
}

// A value just outside the signed 64-bit range, or one that lands back on
// `near` when read modulo 2^64.
std::string bad_value(random_source &r, i128 near)
{
	std::vector<i128> v = {int64_max + 1,    int64_max + range(r, 1, 1000),
	                       int64_min - 1,    int64_min - range(r, 1, 1000),
	                       two_to_64 - 1,    two_to_64,
	                       -(two_to_64 - 1), near + two_to_64,
	                       near - two_to_64, two_to_64 * 1000 + near};
	if (r.chance(15)) {
		std::string s = digits(static_cast<u128>(range(r, 1, 9)));
		for (std::size_t n = 19 + r.below(20); n > 0; --n)
			s += static_cast<char>('0' + r.below(10));
		return r.chance(50) ? "-" + s : s;
	}
	std::string s = decimal(r.pick(v));
	if (r.chance(20))
		s.insert(s[0] == '-' ? 1 : 0, std::string(1 + r.below(10), '0'));
	return s;
}

// The limits themselves, written in ways that must still be accepted.
std::string edge_value(random_source &r)
{
	std::string s = r.pick(std::vector<std::string>{"-9223372036854775808", "+9223372036854775807",
	                                                "9223372036854775807", "-9223372036854775807"});
	if (r.chance(50))
		s.insert(1, std::string(1 + r.below(30), '0'));
	return s;
}

// A broken file: a small valid one with one or two faults put in. The
// note says what was done, for the failure report.
std::string make_broken(random_source &r, std::string &note)
{
	made m = make_valid(r, false);
	document &d = m.doc;
	std::size_t counted = m.count > 0 ? static_cast<std::size_t>(m.count) : 0;
	// A token among the count and the counted values, or just past them.
	auto some_token = [&]() { return r.below(std::min(d.tok.size(), counted + 2)); };
	std::size_t faults = r.chance(20) ? 2 : 1;
	bool cut = false;
	for (; faults > 0; --faults) {
		std::size_t j = some_token();
		switch (r.below(9)) {
		case 0:
		case 1:
			cut = true;
			break;
		case 2:
			d.tok[j] = r.pick(garbage);
			note += "token " + std::to_string(j) + " becomes " + show_bytes(d.tok[j]) + "; ";
			break;
		case 3:
			d.tok[j] = j == 0 ? bad_count(r, m.count) : bad_value(r, random_value(r));
			note += "token " + std::to_string(j) + " out of range; ";
			break;
		case 4:
			if (j + 1 < d.tok.size()) {
				d.after[j] = "";
				note += "token " + std::to_string(j) + " glued to the next; ";
			}
			break;
		case 5: {
			i128 present = static_cast<i128>(d.tok.size()) - 1;
			i128 c = r.chance(15) ? int32_max : present + range(r, -3, 5);
			d.tok[0] = render(r, c);
			note += "count becomes " + d.tok[0] + " for " + decimal(present) + " tokens; ";
			break;
		}
		case 6:
			d.tok.insert(d.tok.begin() + static_cast<std::ptrdiff_t>(j), r.pick(garbage));
			d.after.insert(d.after.begin() + static_cast<std::ptrdiff_t>(j), " ");
			note += "garbage inserted at token " + std::to_string(j) + "; ";
			break;
		case 7:
			if (d.tok.size() > 1) {
				d.tok.erase(d.tok.begin() + static_cast<std::ptrdiff_t>(j));
				d.after.erase(d.after.begin() + static_cast<std::ptrdiff_t>(j));
				note += "token " + std::to_string(j) + " removed; ";
			}
			break;
		default:
			if (j > 0) {
				d.tok[j] = edge_value(r);
				note += "token " + std::to_string(j) + " becomes " + d.tok[j] + "; ";
			} else {
				d.tok[0] = r.pick(std::vector<std::string>{"-2147483648", "2147483647",
				                                           "-000002147483648", "+0"});
				note += "count becomes " + d.tok[0] + "; ";
			}
			break;
		}
	}
	if (r.chance(3)) {
		note += "no tokens at all; ";
		return r.chance(50) ? "" : spacer::mess(r);
	}
	std::string text = d.text();
	if (cut) {
		// Cut anywhere, or inside, before or right after one of the first tokens.
		std::size_t at = r.below(text.size() + 1);
		if (r.chance(60) && !d.tok.empty()) {
			std::size_t j = some_token();
			std::size_t start = d.lead.size();
			for (std::size_t i = 0; i < j; ++i)
				start += d.tok[i].size() + d.after[i].size();
			at = start + r.below(d.tok[j].size() + 1);
		}
		text.resize(at);
		note += "cut to " + std::to_string(at) + " bytes; ";
	}
	return text;
}

// ---------------------------------------------------------------------------
// Files.

generated_file generate(random_source &r, bool broken)
{
	generated_file f;
	if (broken) {
		f.input = make_broken(r, f.note);
		return f;
	}
	const made m = make_valid(r, true);
	f.input = m.doc.text();
	f.note = "count " + decimal(m.count) + "; ";
	const std::string sum = sum_line(m.count > 0 ? m.sum : 0);
	const outcome read = predict(text_as_read(f.input), "totlin");
	if (read.status != 0 || read.out != sum)
		f.tool_fault = "the reader expects " + show_bytes(read.out) + ", the generator " + show_bytes(sum);
	return f;
}

} // namespace

int main(int argc, char **argv)
{
	return run_driver(random_driver{"totlin_random", "totlin", generate, predict, worked_examples(), "totlin_scan"},
	                  argc, argv);
}
