// from_chars_istream: from_chars_read with one change: each block comes
// from istream::read on cin, synchronised with stdio as the streams start,
// instead of read(2). A token that reaches the end of a block that is not
// the last may go on in the next: it is moved to the front of the buffer,
// less the leading zeros after its sign but the last, and parsed with the
// next block.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>

static char block[1 << 20];

static bool is_space(char c)
{
	return c == ' ' || c == '\n' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

int main()
{
	if (!std::freopen("totlin.in", "rb", stdin) || !std::freopen("totlin.out", "w", stdout))
		return 1;
	int64_t count = -1, seen = 0; // a count below 0: not read yet
	uint64_t sum = 0;
	size_t kept = 0; // the bytes of a cut token at the front of block
	for (bool last = false; !last && seen != count;) {
		if (kept == sizeof block)
			return 1; // a token fills the whole block: not a number in range
		std::cin.read(block + kept, std::streamsize(sizeof block - kept));
		if (std::cin.bad())
			return 1;
		std::ptrdiff_t got = std::ptrdiff_t(std::cin.gcount());
		last = got == 0;
		const char *p = block, *end = block + kept + got;
		while (seen != count) {
			while (p < end && is_space(*p))
				p++;
			if (p == end)
				break;
			const char *token = p;
			if (end - p > 1 && *p == '+' && p[1] >= '0' && p[1] <= '9')
				p++; // from_chars takes no plus sign
			int64_t value = 0;
			auto parsed = std::from_chars(p, end, value);
			p = parsed.ptr;
			const char *after = p;
			while (after < end && !is_space(*after))
				after++;
			if (after == end && !last) { // the token may go on in the next block
				p = token;
				break;
			}
			if (parsed.ec != std::errc())
				return 1;
			if (count < 0) // a negative count asks for no value
				count = value < 0 ? 0 : value;
			else {
				sum += uint64_t(value);
				seen++;
			}
		}
		kept = 0;
		if (p < end && (*p == '-' || *p == '+'))
			block[kept++] = *p++;
		while (end - p > 1 && p[0] == '0' && p[1] == '0')
			p++;
		std::memmove(block + kept, p, size_t(end - p));
		kept += size_t(end - p);
	}
	std::printf("%lld\n", (long long)sum);
	return 0;
}
