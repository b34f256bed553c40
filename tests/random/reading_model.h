// How the programs read their input, as the models of both randomized
// drivers predict it: the part of a file a program reads (on Windows, up to
// the first 0x1A byte), the line and column of a place in it, whitespace
// and integer tokens as the programs' formatted input takes them, and a
// token quoted the way their messages quote it. Both models are built on
// token_reader; running the programs and judging them is random_driver.h's.
#ifndef READING_MODEL_H
#define READING_MODEL_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// Whether the program reads and writes Windows text files.
inline bool windows_text()
{
	const char *platform = std::getenv("PROGRAM_PLATFORM");
	return platform != nullptr && std::strcmp(platform, "windows") == 0;
}

// The part of an input file that a program reads: on Windows, text mode
// ends it at the first 0x1A byte.
inline std::string text_as_read(const std::string &input)
{
	return windows_text() ? input.substr(0, input.find('\x1a')) : input;
}

// The "LINE:COLUMN" of byte `offset` of an input file, counted from 1,
// columns in bytes. LF, CR and CR LF each end a line, on Windows too.
inline std::string line_column(const std::string &input, std::size_t offset)
{
	long long line = 1, column = 1;
	char before = '\0';
	for (std::size_t i = 0; i < offset && i < input.size(); ++i) {
		const char c = input[i];
		if (c == '\r' || (c == '\n' && before != '\r')) {
			line++;
			column = 1;
		} else if (c != '\n') {
			column++;
		}
		before = c;
	}
	return std::to_string(line) + ":" + std::to_string(column);
}

// Whitespace as the programs read it in the "C" locale.
inline bool is_space_byte(char c)
{
	return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

inline bool is_digit_byte(char c)
{
	return c >= '0' && c <= '9';
}

// Bytes as the programs' messages quote them: the first 32, those that are
// not printable ASCII as C escapes, then "..." if there were more.
inline std::string quote_like_programs(const std::string &s)
{
	std::string q = "\"";
	for (std::size_t i = 0; i < s.size() && i < 32; ++i) {
		const unsigned char c = static_cast<unsigned char>(s[i]);
		char buf[8];
		if (c == '"' || c == '\\')
			std::snprintf(buf, sizeof buf, "\\%c", c);
		else if (c > ' ' && c < 127)
			std::snprintf(buf, sizeof buf, "%c", c);
		else
			std::snprintf(buf, sizeof buf, "\\x%02x", c);
		q += buf;
	}
	return q + (s.size() > 32 ? "\"..." : "\"");
}

// An integer as read: an optional sign, then decimal digits as far as they
// go. Its magnitude is held at 2^64 - 1 beyond that, which is out of every
// range the programs read.
struct integer_token {
	enum { missing, not_integer, integer } kind = missing;
	bool negative = false;
	std::uint64_t magnitude = 0;
	bool ended = false; // the digits end at whitespace or the end of the text

	// -1 when the integer is under lo, 1 when it is over hi, 0 within.
	int outside(long long lo, long long hi) const
	{
		const std::uint64_t top = std::uint64_t{1} << 63;
		if (negative ? magnitude > top : magnitude >= top)
			return negative ? -1 : 1;
		const long long v = value();
		return v < lo ? -1 : v > hi ? 1 : 0;
	}
	// The value, for one that outside() finds within a range.
	long long value() const
	{
		if (!negative || magnitude == 0)
			return static_cast<long long>(magnitude);
		return -static_cast<long long>(magnitude - 1) - 1;
	}
};

// Reads a text the way the programs' formatted input does, and says where
// each token starts and how a message quotes it.
class token_reader {
public:
	explicit token_reader(const std::string &text) : s_(text)
	{
	}

	// True when only whitespace is left.
	bool at_end()
	{
		skip_space();
		return i_ == s_.size();
	}

	integer_token read_integer()
	{
		integer_token t;
		skip_space();
		start_ = i_;
		if (i_ == s_.size())
			return t;
		std::size_t j = i_;
		if (s_[j] == '+' || s_[j] == '-')
			t.negative = s_[j++] == '-';
		if (j == s_.size() || !is_digit_byte(s_[j])) {
			t.kind = integer_token::not_integer;
			return t;
		}
		const std::uint64_t most = UINT64_MAX, near = (most - 9) / 10;
		for (; j < s_.size() && is_digit_byte(s_[j]); ++j)
			t.magnitude = t.magnitude > near ? most : t.magnitude * 10 + static_cast<unsigned>(s_[j] - '0');
		i_ = j;
		t.kind = integer_token::integer;
		t.ended = j == s_.size() || is_space_byte(s_[j]);
		return t;
	}

	// Skips whitespace and takes the next byte, whatever it is.
	bool read_byte(char &c)
	{
		skip_space();
		start_ = i_;
		if (i_ == s_.size())
			return false;
		c = s_[i_++];
		return true;
	}

	// "LINE:COLUMN" where the last token read starts, or of the end of the
	// text when there was none.
	std::string where() const
	{
		return line_column(s_, start_);
	}

	// The token there, up to whitespace, quoted as messages quote it; a
	// byte-order mark that starts the file is named after it.
	std::string token() const
	{
		std::size_t end = start_;
		while (end < s_.size() && !is_space_byte(s_[end]))
			++end;
		std::string quoted = quote_like_programs(s_.substr(start_, end - start_));
		if (start_ == 0 && s_.compare(0, 3, "\xef\xbb\xbf") == 0)
			quoted += " (the file starts with a UTF-8 byte-order mark)";
		return quoted;
	}

private:
	void skip_space()
	{
		while (i_ < s_.size() && is_space_byte(s_[i_]))
			++i_;
	}

	const std::string &s_;
	std::size_t i_ = 0;
	std::size_t start_ = 0;
};

#endif
