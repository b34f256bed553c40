// pile_untied: pile_newline with one change: cin is untied from cout. The
// streams stay synchronised with stdio, so cout writes into stdout's
// buffer, and nothing flushes that but a full buffer and the exit.
#include "pile_loop.h"
#include <cstdio>

using namespace std;

int main()
{
	freopen("pilefold.in", "r", stdin);
	freopen("pilefold.out", "w", stdout);
	cin.tie(nullptr);
	read_piles([](int k) { cout << "Pile " << k << '\n'; },
	           [](int p, bool up, int number) {
		           cout << "Card " << p << " is a face " << (up ? "up " : "down ") << number << ".\n";
	           });
	return 0;
}
