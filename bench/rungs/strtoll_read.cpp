// strtoll_read: from_chars_read with one change: each token is converted by
// strtoll, which skips leading blanks, reads the C locale's digits and
// stops at the first byte that is not one, where from_chars takes exactly
// the bytes it is given. The same loop over 1 MiB read(2) blocks carries a
// token cut by a block's end over to the next block.
#include "carry_sum.h"
#include "from_chars_token.h"
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

// The token at p into value, and p past it; a token without digits is not
// a number.
static bool parse_strtoll(const char *&p, const char *, uint64_t &value)
{
	char *after;
	value = uint64_t(std::strtoll(p, &after, 10));
	bool parsed = after != p;
	p = after;
	return parsed;
}

int main()
{
	int fd = open("totlin.in", O_RDONLY);
	if (fd < 0)
		return 1;
	// strtoll reads up to the first byte that is not a digit, so the bytes
	// read end with a NUL: the last token of a file that does not end in
	// whitespace stops there rather than in what an earlier block left.
	auto fill = [fd](char *at, size_t room) {
		std::ptrdiff_t got = read(fd, at, room - 1);
		if (got >= 0)
			at[got] = '\0';
		return got;
	};
	int status = sum_blocks(fill, is_space, parse_strtoll);
	close(fd);
	return status;
}
