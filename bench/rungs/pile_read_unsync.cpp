// pile_read_unsync: pile_read_untied with one change: the streams are not
// synchronised with stdio. The reading half of pile_unsync.
#include "pile_loop.h"
#include <cstdio>

using namespace std;

int main()
{
	freopen("pilefold.in", "r", stdin);
	freopen("pilefold.out", "w", stdout);
	ios::sync_with_stdio(false); // before any I/O through the streams
	cin.tie(nullptr);
	read_piles([](int) {}, [](int, bool, int) {});
	return 0;
}
