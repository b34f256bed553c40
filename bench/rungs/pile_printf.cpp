// pile_printf: pile_untied with one change: lines are written with printf
// instead of cout. cin is untied, as there: a tied cin would flush cout, and
// with synchronised streams that flushes stdout, before every read.
#include <cstdio>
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
		printf("Pile %d\n", k);
		cin >> q;
		for (int i = 0; i < q; i++) {
			cin >> p;
			printf("Card %d is a face %s %d.\n", p, cards[p - 1].face_up ? "up" : "down",
			       cards[p - 1].number);
		}
	}
	return 0;
}
