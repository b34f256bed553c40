// cin_unsync: cin_plain with one change: the streams are no longer
// synchronised with stdio, which lets cin read through a buffer of its own
// instead of taking characters from stdin one at a time (libstdc++ does so;
// libc++ runs cin_plain's instructions exactly). cin is still tied to cout.
#include "cin_sum.h"

int main()
{
	if (!open_totlin())
		return 1;
	std::ios::sync_with_stdio(false); // before any I/O through the streams
	return sum_cin();
}
