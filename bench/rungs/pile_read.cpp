// pile_read: pile_reader's reads alone: the same token reads through the
// same synchronised cin, tied to cout, and nothing written. What
// pile_reader runs over this one is its writing.
#include "pile_loop.h"
#include <cstdio>

using namespace std;

int main()
{
	freopen("pilefold.in", "r", stdin);
	freopen("pilefold.out", "w", stdout);
	read_piles([](int) {}, [](int, bool, int) {});
	return 0;
}
