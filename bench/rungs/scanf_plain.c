/* scanf_plain: the summation job as the plainest loop over the C formatted
 * calls, with stdio's default buffer and no checks: the baseline that
 * totlin_scan is held to, and that the summation rungs are compared with. */
#include <stdio.h>

int main(void)
{
	if (!freopen("totlin.in", "r", stdin) || !freopen("totlin.out", "w", stdout))
		return 1;
	int count;
	if (scanf("%d", &count) != 1)
		return 1;
	long long sum = 0, value; /* the rungs build with -fwrapv: the sum wraps */
	for (int i = 0; i < count; i++) {
		scanf("%lld", &value);
		sum += value;
	}
	printf("%lld\n", sum);
	return 0;
}
