/* The summation job through scanf("%lld"), for the rungs that differ only
 * in how stdin is set up before the first read: open_totlin() points stdin
 * and stdout at the files, sum_scanf() reads the count and the values and
 * prints the sum. The rungs build with -fwrapv, so a sum in a plain long
 * long wraps as the programs' does. */
#include <stdio.h>

static int open_totlin(void)
{
	return freopen("totlin.in", "r", stdin) && freopen("totlin.out", "w", stdout);
}

static int sum_scanf(void)
{
	int count;
	if (scanf("%d", &count) != 1)
		return 1;
	long long sum = 0, value;
	for (int i = 0; i < count; i++) {
		scanf("%lld", &value);
		sum += value;
	}
	printf("%lld\n", sum);
	return 0;
}
