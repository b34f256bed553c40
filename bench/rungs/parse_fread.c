/* parse_fread: parse_read with one change: the 1 MiB buffer is filled by
 * fread(3) on stdin instead of read(2), so each block passes through the C
 * library's buffered input, which may copy it through stdin's own buffer or
 * hand so large a request straight to read(2). */
#define _POSIX_C_SOURCE 200809L
#include "block_sum.h"
#include <stdio.h>

static char buf[1 << 20];

int main(void)
{
	if (!freopen("totlin.in", "rb", stdin))
		return 1;
	struct block_sum s = BLOCK_SUM_START;
	size_t got;
	while ((got = fread(buf, 1, sizeof buf, stdin)) > 0 && !block_sum_feed(&s, buf, buf + got))
		continue;
	return write_sum(block_sum_end(&s));
}
