/* parse_read: the summation job with the digits parsed by hand, one byte at
 * a time, over one fixed 1 MiB buffer filled by read(2); the sum is written
 * with one write(2). Memory stays the same whatever the input size. */
#define _POSIX_C_SOURCE 200809L
#include "block_sum.h"

static char buf[1 << 20];

int main(void)
{
	int fd = open("totlin.in", O_RDONLY);
	if (fd < 0)
		return 1;
	struct block_sum s = BLOCK_SUM_START;
	ssize_t got;
	while ((got = read(fd, buf, sizeof buf)) > 0 && !block_sum_feed(&s, buf, buf + got))
		continue;
	close(fd);
	return write_sum(block_sum_end(&s));
}
