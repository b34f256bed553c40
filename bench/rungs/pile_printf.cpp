// pile_printf: pile_untied with one change: lines are written with printf
// instead of cout. cin is untied, as there: a tied cin would flush cout, and
// with synchronised streams that flushes stdout, before every read.
#include "pile_loop.h"
#include <cstdio>

using namespace std;

int main()
{
	freopen("pilefold.in", "r", stdin);
	freopen("pilefold.out", "w", stdout);
	cin.tie(nullptr);
	read_piles([](int k) { printf("Pile %d\n", k); },
	           [](int p, bool up, int number) {
		           printf("Card %d is a face %s %d.\n", p, up ? "up" : "down", number);
	           });
	return 0;
}
