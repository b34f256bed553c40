// pile_fmt: pile_printf with one change: lines are written with fmt::print,
// which formats each line into a buffer of its own and writes it into
// stdout's buffer, where printf formats into stdout's buffer directly.
#include "pile_loop.h"
#include <cstdio>
#include <fmt/core.h>

using namespace std;

int main()
{
	freopen("pilefold.in", "r", stdin);
	freopen("pilefold.out", "w", stdout);
	cin.tie(nullptr);
	read_piles([](int k) { fmt::print("Pile {}\n", k); },
	           [](int p, bool up, int number) {
		           fmt::print("Card {} is a face {} {}.\n", p, up ? "up" : "down", number);
	           });
	return 0;
}
