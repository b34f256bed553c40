// cin_unsync_untied: cin_plain with both changes: the streams are not
// synchronised with stdio and cin is not tied to cout. This is the usual
// advice for fast stream input.
#include "cin_sum.h"

int main()
{
	if (!open_totlin())
		return 1;
	std::ios::sync_with_stdio(false); // before any I/O through the streams
	std::cin.tie(nullptr);
	return sum_cin();
}
