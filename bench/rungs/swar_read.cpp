// swar_read: the summation job with the file read in 1 MiB blocks with
// read(2), and each number's digits taken eight at a time as one 64-bit
// word, found and combined with a few SWAR (SIMD within a register)
// operations instead of one multiply-add per digit (swar_token.h). The
// last bytes of a block, which may hold the start of a token, are moved to
// the front and parsed with the next block, without the leading zeros
// after its sign, so that a token of any length fits. Input is taken to be
// well formed: signed decimal tokens separated by whitespace.
#include "swar_token.h"
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

static char buf[1 << 20];

int main()
{
	int fd = open("totlin.in", O_RDONLY);
	if (fd < 0 || !freopen("totlin.out", "w", stdout))
		return 1;
	int64_t count = -1, seen = 0;
	uint64_t sum = 0;
	size_t kept = 0;
	for (bool last = false; !last && seen != count;) {
		if (kept == sizeof buf) {
			fputs("swar_read: a token fills the whole buffer: not a number in range\n", stderr);
			return 1;
		}
		ssize_t got = read(fd, buf + kept, sizeof buf - kept);
		if (got < 0)
			return 1;
		last = got == 0;
		const char *p = buf, *end = buf + kept + got;
		while (seen != count) {
			while (p < end && (unsigned char)*p <= ' ')
				p++;
			const char *token = p;
			uint64_t value = next_value(p, end);
			if (p == end && !last) { // the token may go on in the next block
				p = token;
				break;
			}
			if (token == end)
				break;
			if (count < 0) // not read yet; a negative count asks for no value
				count = int64_t(value) < 0 ? 0 : int64_t(value);
			else {
				sum += value;
				seen++;
			}
		}
		kept = carry_over(buf, p, end);
	}
	close(fd);
	printf("%lld\n", (long long)sum);
	return 0;
}
