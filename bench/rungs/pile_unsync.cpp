// pile_unsync: pile_untied with one change: the streams are no longer
// synchronised with stdio, which lets cin and cout each use a buffer of
// their own rather than go through stdin's and stdout's a call at a time
// (libstdc++ does so; libc++ 14 runs pile_untied's instructions exactly).
#include "pile_loop.h"
#include <cstdio>

using namespace std;

int main()
{
	freopen("pilefold.in", "r", stdin);
	freopen("pilefold.out", "w", stdout);
	ios::sync_with_stdio(false); // before any I/O through the streams
	cin.tie(nullptr);
	read_piles([](int k) { cout << "Pile " << k << '\n'; },
	           [](int p, bool up, int number) {
		           cout << "Card " << p << " is a face " << (up ? "up " : "down ") << number << ".\n";
	           });
	return 0;
}
