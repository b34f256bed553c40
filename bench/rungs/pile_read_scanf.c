/* pile_read_scanf: pile_scanf's reads alone: the same scanf calls, and
 * nothing written. The reading half of pile_scanf. */
#include <stdio.h>

int main(void)
{
	if (!freopen("pilefold.in", "r", stdin) || !freopen("pilefold.out", "w", stdout))
		return 1;
	int n, q, p;
	char letter;
	while (scanf("%d", &n) == 1 && n > 0) {
		for (int i = 0; i < 2 * n - 1; i++) /* n face letters, n - 1 folds */
			scanf(" %c", &letter);
		scanf("%d", &q);
		for (int i = 0; i < q; i++)
			scanf("%d", &p);
	}
	return 0;
}
