// cin_plain: the summation job as the plainest loop over the standard
// streams as they start: synchronised with stdio, cin tied to cout, no
// checks. The baseline that totlin_stream is held to.
#include "cin_sum.h"

int main()
{
	return open_totlin() ? sum_cin() : 1;
}
