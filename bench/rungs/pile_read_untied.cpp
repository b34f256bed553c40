// pile_read_untied: pile_read with one change: cin is untied from cout.
// The reading half of pile_untied, pile_printf and pile_fmt.
#include "pile_loop.h"
#include <cstdio>

using namespace std;

int main()
{
	freopen("pilefold.in", "r", stdin);
	freopen("pilefold.out", "w", stdout);
	cin.tie(nullptr);
	read_piles([](int) {}, [](int, bool, int) {});
	return 0;
}
