/* strtoll_read: from_chars_read with one change: each token is converted by
 * strtoll, which skips leading blanks, reads the C locale's digits and
 * stops at the first byte that is not one, where from_chars takes exactly
 * the bytes it is given. The same loop over 1 MiB read(2) blocks carries a
 * token cut by a block's end over to the next block: the token is moved to
 * the front of the buffer, less the leading zeros after its sign but the
 * last, and parsed with the next block. Written in C, so that it is built
 * with each C library. */
#define _POSIX_C_SOURCE 200809L
#include <fcntl.h>
#include <stdbool.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static char block[1 << 20];

static bool is_space(char c)
{
	return c == ' ' || c == '\n' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

int main(void)
{
	int fd = open("totlin.in", O_RDONLY);
	if (fd < 0 || !freopen("totlin.out", "w", stdout))
		return 1;
	int64_t count = -1, seen = 0; /* a count below 0: not read yet */
	uint64_t sum = 0;
	size_t kept = 0; /* the bytes of a cut token at the front of block */
	for (bool last = false; !last && seen != count;) {
		if (kept == sizeof block)
			return 1; /* a token fills the whole block: not a number in range */
		/* strtoll reads up to the first byte that is not a digit, so the
		 * bytes read end with a NUL: the last token of a file that does not
		 * end in whitespace stops there rather than in what an earlier
		 * block left. */
		ssize_t got = read(fd, block + kept, sizeof block - kept - 1);
		if (got < 0)
			return 1;
		block[kept + (size_t)got] = '\0';
		last = got == 0;
		const char *p = block, *end = block + kept + got;
		while (seen != count) {
			while (p < end && is_space(*p))
				p++;
			if (p == end)
				break;
			const char *token = p;
			char *stop;
			int64_t value = strtoll(p, &stop, 10);
			bool parsed = stop != p; /* a token without digits is not a number */
			p = stop;
			const char *after = p;
			while (after < end && !is_space(*after))
				after++;
			if (after == end && !last) { /* the token may go on in the next block */
				p = token;
				break;
			}
			if (!parsed)
				return 1;
			if (count < 0) /* a negative count asks for no value */
				count = value < 0 ? 0 : value;
			else {
				sum += (uint64_t)value;
				seen++;
			}
		}
		kept = 0;
		if (p < end && (*p == '-' || *p == '+'))
			block[kept++] = *p++;
		while (end - p > 1 && p[0] == '0' && p[1] == '0')
			p++;
		memmove(block + kept, p, (size_t)(end - p));
		kept += (size_t)(end - p);
	}
	close(fd);
	printf("%lld\n", (long long)sum);
	return 0;
}
