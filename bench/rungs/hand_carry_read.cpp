// hand_carry_read: from_chars_read with one change: each token is parsed
// by hand, wrapping like the sum, where from_chars checks its range; the
// same loop over 1 MiB read(2) blocks carries a token cut by a block's end
// over to the next block.
#include "carry_sum.h"
#include <fcntl.h>
#include <unistd.h>

static bool is_space(char c)
{
	return c == ' ' || c == '\n' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// The token at p into value, and p past it; a token without digits is not
// a number.
static bool parse_hand(const char *&p, const char *end, uint64_t &value)
{
	bool negative = *p == '-';
	if (*p == '-' || *p == '+')
		p++;
	const char *digits = p;
	uint64_t v = 0;
	for (; p < end && unsigned(*p - '0') < 10; p++)
		v = v * 10 + unsigned(*p - '0');
	value = negative ? 0 - v : v;
	return p != digits;
}

int main()
{
	int fd = open("totlin.in", O_RDONLY);
	if (fd < 0)
		return 1;
	auto fill = [fd](char *at, size_t room) { return std::ptrdiff_t(read(fd, at, room)); };
	int status = sum_blocks(fill, is_space, parse_hand);
	close(fd);
	return status;
}
