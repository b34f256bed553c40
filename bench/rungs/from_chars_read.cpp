// from_chars_read: the summation job with std::from_chars over 1 MiB
// blocks read with read(2). A token that reaches the end of a block that
// is not the last may go on in the next: it is moved to the front of the
// buffer, less the leading zeros after its sign but the last (so that a
// valid token of any length keeps at most 21 bytes), and parsed with the
// next block. from_chars neither allocates nor looks at the locale, and it
// checks the range: a value that does not fit is an error.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

static char block[1 << 20];

static bool is_space(char c)
{
	return c == ' ' || c == '\n' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

int main()
{
	int fd = open("totlin.in", O_RDONLY);
	if (fd < 0 || !std::freopen("totlin.out", "w", stdout))
		return 1;
	int64_t count = -1, seen = 0; // a count below 0: not read yet
	uint64_t sum = 0;
	size_t kept = 0; // the bytes of a cut token at the front of block
	for (bool last = false; !last && seen != count;) {
		if (kept == sizeof block)
			return 1; // a token fills the whole block: not a number in range
		ssize_t got = read(fd, block + kept, sizeof block - kept);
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
	close(fd);
	std::printf("%lld\n", (long long)sum);
	return 0;
}
