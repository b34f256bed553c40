// pile_newline: pile_reader with one change: lines end with '\n' instead of
// endl. cin is still tied to cout, so every extraction flushes cout first,
// and each line is still written as soon as the next token is read.
#include "pile_loop.h"
#include <cstdio>

using namespace std;

int main()
{
	freopen("pilefold.in", "r", stdin);
	freopen("pilefold.out", "w", stdout);
	read_piles([](int k) { cout << "Pile " << k << '\n'; },
	           [](int p, bool up, int number) {
		           cout << "Card " << p << " is a face " << (up ? "up " : "down ") << number << ".\n";
	           });
	return 0;
}
