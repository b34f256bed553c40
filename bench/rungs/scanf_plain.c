/* scanf_plain: the summation job as the plainest loop over the C formatted
 * calls, with stdio's default buffer and no checks: the baseline that
 * totlin_scan is held to, and that the summation rungs are compared with. */
#include "scanf_sum.h"

int main(void)
{
	return open_totlin() ? sum_scanf() : 1;
}
