/* fgets_strtoll: the summation job a line at a time: fgets into a buffer,
 * then strtoll over the line's values, which checks each value's range
 * (and saturates, where the hand parsers wrap) and skips the whitespace
 * before it. Lines are taken to be shorter than the buffer, as the
 * generated inputs' are. */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

static char line[1 << 16];

int main(void)
{
	if (!freopen("totlin.in", "r", stdin) || !freopen("totlin.out", "w", stdout))
		return 1;
	long long count = -1, seen = 0;
	uint64_t sum = 0;
	while (seen != count && fgets(line, sizeof line, stdin)) {
		char *p = line, *end;
		for (;;) {
			long long value = strtoll(p, &end, 10);
			if (end == p)
				break;
			p = end;
			if (count < 0) /* not read yet; a negative count asks for no value */
				count = value < 0 ? 0 : value;
			else {
				sum += (uint64_t)value;
				seen++;
			}
			if (seen == count)
				break;
		}
	}
	printf("%lld\n", (long long)sum);
	return 0;
}
