// pile_fmt: pile_printf with one change: lines are written with fmt::print,
// which formats each line into a buffer of its own and writes it into
// stdout's buffer, where printf formats into stdout's buffer directly.
#include <cstdio>
#include <fmt/core.h>
#include <iostream>

using namespace std;

int main()
{
	freopen("pilefold.in", "r", stdin);
	freopen("pilefold.out", "w", stdout);
	cin.tie(nullptr);
	struct dealt {
		int number;
		bool face_up;
	};
	static dealt cards[100];
	int n, q, p;
	char letter;
	for (int k = 1; cin >> n && n > 0; k++) {
		for (int i = 0; i < n; i++) {
			cin >> letter;
			cards[i] = dealt{i + 1, letter == 'U'};
		}
		for (int i = 1; i < n; i++)
			cin >> letter;
		fmt::print("Pile {}\n", k);
		cin >> q;
		for (int i = 0; i < q; i++) {
			cin >> p;
			fmt::print("Card {} is a face {} {}.\n", p, cards[p - 1].face_up ? "up" : "down",
			           cards[p - 1].number);
		}
	}
	return 0;
}
