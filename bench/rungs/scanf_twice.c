/* scanf_twice: scanf_plain's loop with two values a call of scanf where
 * two are left. */
#include "scanf_sum.h"

int main(void)
{
	if (!open_totlin())
		return 1;
	int count;
	if (scanf("%d", &count) != 1)
		return 1;
	long long sum = 0, a, b;
	int i = 0;
	for (; i + 2 <= count; i += 2) {
		scanf("%lld %lld", &a, &b);
		sum += a + b;
	}
	for (; i < count; i++) {
		scanf("%lld", &a);
		sum += a;
	}
	printf("%lld\n", sum);
	return 0;
}
