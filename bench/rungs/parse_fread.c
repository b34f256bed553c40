/* parse_fread: parse_read with one change: the 1 MiB buffer is filled by
 * fread(3) on stdin instead of read(2), so each block passes through the C
 * library's buffered input, which may copy it through stdin's own buffer or
 * hand so large a request straight to read(2). */
#define _POSIX_C_SOURCE 200809L
#include "block_sum.h"
#include <stdio.h>

static ssize_t fill(int fd, void *at, size_t size)
{
	(void)fd;
	return (ssize_t)fread(at, 1, size, stdin);
}

int main(void)
{
	if (!freopen("totlin.in", "rb", stdin))
		return 1;
	return sum_blocks(fill, -1);
}
