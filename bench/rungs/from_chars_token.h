// std::from_chars as a token parser, for the rungs that use it, and what
// separates tokens, for those that parse tokens otherwise in the same loop
// (inline: a rung may use only some of them). from_chars neither allocates
// nor looks at the locale, and it checks the range: a value that does not
// fit is an error, where the hand parsers wrap.
#include <charconv>
#include <cstdint>

static inline bool is_space(char c)
{
	return c == ' ' || c == '\n' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// The token at p into value, and p past it; false when it is not a number
// that fits. from_chars takes no plus sign, which may come before a digit.
static inline bool parse_from_chars(const char *&p, const char *end, uint64_t &value)
{
	if (end - p > 1 && *p == '+' && p[1] >= '0' && p[1] <= '9')
		p++;
	int64_t v = 0;
	auto parsed = std::from_chars(p, end, v);
	value = uint64_t(v);
	p = parsed.ptr;
	return parsed.ec == std::errc();
}
