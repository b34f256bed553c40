// swar_read: the summation job with the file read in 1 MiB blocks with
// read(2), and each number's digits taken eight at a time as one 64-bit
// word, found and combined with a few SWAR (SIMD within a register)
// operations instead of one multiply-add per digit (swar_token.h). The
// last bytes of a block, which may hold the start of a token, are moved to
// the front and parsed with the next block. Input is taken to be well
// formed: signed decimal tokens separated by whitespace.
#include "swar_token.h"
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

static char buf[1 << 20];

int main()
{
	int fd = open("totlin.in", O_RDONLY);
	if (fd < 0 || !freopen("totlin.out", "w", stdout))
		return 1;
	// Enough for a token of at most 20 characters and the word read past it.
	const std::ptrdiff_t longest = 32;
	int64_t count = -1, seen = 0;
	uint64_t sum = 0;
	size_t kept = 0;
	for (bool last = false; !last && seen != count;) {
		ssize_t got = read(fd, buf + kept, sizeof buf - kept);
		if (got < 0)
			return 1;
		last = got == 0;
		const char *p = buf, *end = buf + kept + got;
		while (seen != count) {
			while (p < end && (unsigned char)*p <= ' ')
				p++;
			if (p == end || (end - p < longest && !last))
				break;
			uint64_t value = next_value(p, end);
			if (count < 0)
				count = int64_t(value);
			else {
				sum += value;
				seen++;
			}
		}
		kept = size_t(end - p);
		memmove(buf, p, kept);
	}
	close(fd);
	printf("%lld\n", (long long)sum);
	return 0;
}
