// floor_scanf: the summation job as the plainest loop over the C formatted
// calls, with no checks. totlin_scan's time over this one's is what its
// checks cost. Built with -fwrapv, so the sum wraps like totlin_scan's.
#include <cstdio>

int main()
{
	freopen("totlin.in", "rt", stdin);
	freopen("totlin.out", "wt", stdout);
	int count;
	scanf("%d", &count);
	long long sum = 0, value;
	for (int i = 0; i < count; i++) {
		scanf("%lld", &value);
		sum += value;
	}
	printf("%lld\n", sum);
	return 0;
}
