// pile_reader: pilefold's token reads and answer lines through the same
// synchronised streams, each line ended with endl as pilefold does, but
// nothing folded and nothing checked. pilefold's cost over this one's is
// its folding and its checks.
#include "pile_loop.h"
#include <cstdio>

using namespace std;

int main()
{
	freopen("pilefold.in", "r", stdin);
	freopen("pilefold.out", "w", stdout);
	read_piles([](int k) { cout << "Pile " << k << endl; },
	           [](int p, bool up, int number) {
		           cout << "Card " << p << " is a face " << (up ? "up " : "down ") << number << "." << endl;
	           });
	return 0;
}
