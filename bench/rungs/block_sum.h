/* The summation job with the digits parsed by hand, one byte at a time,
 * over blocks of the file, for the rungs that differ only in how a block is
 * filled (read(2), fread). A token may straddle two blocks, so the parser's
 * state lives between them: the value so far, its sign, whether a token is
 * open, and whether the count has been read. Input is taken to be well
 * formed: signed decimal tokens separated by whitespace. */
#include <fcntl.h>
#include <stdint.h>
#include <unistd.h>

struct block_sum {
	uint64_t sum, value;
	int negative, in_token, have_count;
	int64_t count, seen;
};

#define BLOCK_SUM_START                                                                                                \
	{                                                                                                              \
		0, 0, 0, 0, 0, 0, 0                                                                                    \
	}

/* Parses the bytes from p to end; returns nonzero once the count's values
 * are all summed. The state is copied into locals so that it stays in
 * registers while the bytes are parsed. */
static int block_sum_feed(struct block_sum *s, const char *p, const char *end)
{
	uint64_t sum = s->sum, value = s->value;
	int negative = s->negative, in_token = s->in_token, have_count = s->have_count, done = 0;
	int64_t count = s->count, seen = s->seen;
	for (; p < end; p++) {
		unsigned char c = (unsigned char)*p;
		unsigned digit = (unsigned)c - '0';
		if (digit < 10) {
			value = value * 10 + digit;
			in_token = 1;
		} else if (c == '-' || c == '+') {
			negative = c == '-';
			in_token = 1;
		} else if (in_token) {
			uint64_t v = negative ? 0 - value : value;
			if (!have_count) {
				count = (int64_t)v;
				have_count = 1;
			} else {
				sum += v;
				seen++;
			}
			value = 0;
			negative = 0;
			in_token = 0;
			if (have_count && seen >= count) {
				done = 1;
				break;
			}
		}
	}
	struct block_sum after = {sum, value, negative, in_token, have_count, count, seen};
	*s = after;
	return done;
}

/* The sum, with a last token that no separator ended. */
static uint64_t block_sum_end(const struct block_sum *s)
{
	uint64_t sum = s->sum;
	if (s->in_token && s->have_count && s->seen < s->count)
		sum += s->negative ? 0 - s->value : s->value;
	return sum;
}

/* Writes the sum as signed decimal, by hand, with one write(2) to
 * totlin.out; returns the exit status. */
static int write_sum(uint64_t sum)
{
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
