// The summation job over 1 MiB blocks whose last bytes, which may hold the
// start of a token, are moved to the front (without the leading zeros
// after its sign, carry_over.h) and parsed with the next block, for the
// rungs that differ in how a block is filled or how a token is parsed.
// sum_blocks(fill, is_space, parse): fill(buf, room) puts up to room bytes
// at buf and returns how many (0 at the end, -1 on an error); is_space(c)
// says whether c separates tokens; parse(p, end, value) parses the token
// at p, puts it in value, moves p past it and returns false when it is not
// a number. A token that reaches the end of a block that is not the last
// is parsed with the next. The sum is printed to totlin.out. Input is
// taken to be well formed.
#include "carry_over.h"
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

static char block[1 << 20];

template <class Fill, class Space, class Parse> static int sum_blocks(Fill fill, Space is_space, Parse parse)
{
	if (!std::freopen("totlin.out", "w", stdout))
		return 1;
	int64_t count = -1, seen = 0;
	uint64_t sum = 0;
	size_t kept = 0;
	for (bool last = false; !last && seen != count;) {
		if (kept == sizeof block)
			return 1; // a token fills the whole block: not a number in range
		std::ptrdiff_t got = fill(block + kept, sizeof block - kept);
		if (got < 0)
			return 1;
		last = got == 0;
		const char *p = block, *end = block + kept + got;
		while (seen != count) {
			while (p < end && is_space(*p))
				p++;
			if (p == end)
				break;
			const char *token = p;
			uint64_t value;
			bool parsed = parse(p, end, value);
			const char *after = p > token ? p : token;
			while (after < end && !is_space(*after))
				after++;
			if (after == end && !last) { // the token may go on in the next block
				p = token;
				break;
			}
			if (!parsed)
				return 1;
			if (count < 0) // not read yet; a negative count asks for no value
				count = int64_t(value) < 0 ? 0 : int64_t(value);
			else {
				sum += value;
				seen++;
			}
		}
		kept = carry_over(block, p, end);
	}
	std::printf("%lld\n", (long long)sum);
	return 0;
}
