// The summation job over 1 MiB blocks whose last few bytes, which may hold
// the start of a token, are moved to the front and parsed with the next
// block, for the rungs that differ in how a block is filled or how a token
// is parsed. sum_blocks(fill, is_space, parse, longest): fill(buf, room)
// puts up to room bytes at buf and returns how many (0 at the end, -1 on an
// error); is_space(c) says whether c separates tokens; parse(p, end,
// value) parses the token at p, puts it in value and returns the byte
// after it, or nullptr when it is not a number; longest is the most bytes
// a token and what parse reads past it can take. The sum is printed to
// totlin.out. Input is taken to be well formed.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

static char block[1 << 20];

template <class Fill, class Space, class Parse>
static int sum_blocks(Fill fill, Space is_space, Parse parse, std::ptrdiff_t longest)
{
	if (!std::freopen("totlin.out", "w", stdout))
		return 1;
	int64_t count = -1, seen = 0;
	uint64_t sum = 0;
	size_t kept = 0;
	for (bool last = false; !last && seen != count;) {
		std::ptrdiff_t got = fill(block + kept, sizeof block - kept);
		if (got < 0)
			return 1;
		last = got == 0;
		const char *p = block, *end = block + kept + got;
		while (seen != count) {
			while (p < end && is_space(*p))
				p++;
			if (p == end || (end - p < longest && !last))
				break;
			uint64_t value;
			if (!parse(p, end, value))
				return 1;
			if (count < 0)
				count = int64_t(value);
			else {
				sum += value;
				seen++;
			}
		}
		kept = size_t(end - p);
		std::memmove(block, p, kept);
	}
	std::printf("%lld\n", (long long)sum);
	return 0;
}
