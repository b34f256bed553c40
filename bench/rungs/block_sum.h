/* The summation job with the digits parsed by hand, one byte at a time,
 * over blocks of the file, for the rungs that differ only in how a block is
 * filled: sum_blocks(fill, fd) calls fill(fd, buf, size), which puts up to
 * size bytes at buf and returns how many (0 at the end), as read(2) does,
 * until the count's values are summed, then writes the sum to totlin.out
 * and returns the exit status. A token may straddle two blocks, so the
 * parser's state lives outside the loop over a block: the value so
 * far, its sign, whether a token is open, and whether the count has been
 * read. Input is taken to be well formed: signed decimal tokens separated
 * by whitespace. */
#include <fcntl.h>
#include <stdbool.h>
#include <stdint.h>
#include <unistd.h>

static char buf[1 << 20];

/* Always inlined, with the writing, so that each rung's loop is compiled as
 * if it were written in its main: the rungs that share this loop then run
 * the same instructions for it, whichever compiler builds them. */
static inline __attribute__((always_inline)) int sum_blocks(ssize_t (*fill)(int, void *, size_t), int fd)
{
	uint64_t sum = 0, value = 0;
	bool negative = false, in_token = false, have_count = false;
	int64_t count = 0, seen = 0;
	bool done = false;
	ssize_t got;
	while (!done && (got = fill(fd, buf, sizeof buf)) > 0) {
		for (const char *p = buf, *end = buf + got; p < end; p++) {
			unsigned char c = (unsigned char)*p;
			unsigned digit = (unsigned)c - '0';
			if (digit < 10) {
				value = value * 10 + digit;
				in_token = true;
			} else if (c == '-' || c == '+') {
				negative = c == '-';
				in_token = true;
			} else if (in_token) {
				uint64_t v = negative ? 0 - value : value;
				if (!have_count) {
					count = (int64_t)v;
					have_count = true;
				} else {
					sum += v;
					seen++;
				}
				value = 0;
				negative = false;
				in_token = false;
				if (have_count && seen >= count) {
					done = true;
					break;
				}
			}
		}
	}
	if (in_token && have_count && seen < count)
		sum += negative ? 0 - value : value;

	/* The sum as signed decimal, by hand, with one write(2) to totlin.out. */
	char out[24], *q = out + sizeof out;
	*--q = '\n';
	int neg = (int64_t)sum < 0;
	uint64_t mag = neg ? 0 - sum : sum;
	do
		*--q = (char)('0' + mag % 10);
	while (mag /= 10);
	if (neg)
		*--q = '-';
	int ofd = open("totlin.out", O_WRONLY | O_CREAT | O_TRUNC, 0644);
	if (ofd < 0)
		return 1;
	ssize_t len = out + sizeof out - q;
	if (write(ofd, q, (size_t)len) != len)
		return 1;
	return close(ofd) == 0 ? 0 : 1;
}
