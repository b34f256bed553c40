// pile_newline: pile_reader with one change: lines end with '\n' instead of
// endl. cin is still tied to cout, so every extraction flushes cout first,
// and each line is still written as soon as the next token is read.
#include <cstdio>
#include <iostream>

using namespace std;

int main()
{
	freopen("pilefold.in", "r", stdin);
	freopen("pilefold.out", "w", stdout);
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
		cout << "Pile " << k << '\n';
		cin >> q;
		for (int i = 0; i < q; i++) {
			cin >> p;
			cout << "Card " << p << " is a face " << (cards[p - 1].face_up ? "up " : "down ")
			     << cards[p - 1].number << ".\n";
		}
	}
	return 0;
}
