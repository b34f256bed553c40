// cin_untied: cin_plain with one change: cin is untied from cout, so an
// extraction no longer flushes cout first. The streams stay synchronised
// with stdio.
#include "cin_sum.h"

int main()
{
	if (!open_totlin())
		return 1;
	std::cin.tie(nullptr);
	return sum_cin();
}
