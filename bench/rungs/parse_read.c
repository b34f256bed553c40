/* parse_read: the summation job with the digits parsed by hand, one byte at
 * a time, over one fixed 1 MiB buffer filled by read(2); the sum is written
 * with one write(2). Memory stays the same whatever the input size. */
#define _POSIX_C_SOURCE 200809L
#include "block_sum.h"

int main(void)
{
	int fd = open("totlin.in", O_RDONLY);
	if (fd < 0)
		return 1;
	int status = sum_blocks(read, fd);
	close(fd);
	return status;
}
