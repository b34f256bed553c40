// pile_read: pile_reader's reads alone: the same token reads through the
// same synchronised cin, tied to cout, and nothing written. What
// pile_reader runs over this one is its writing.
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
	while (cin >> n && n > 0) {
		for (int i = 0; i < n; i++) {
			cin >> letter;
			cards[i] = dealt{i + 1, letter == 'U'};
		}
		for (int i = 1; i < n; i++)
			cin >> letter;
		cin >> q;
		for (int i = 0; i < q; i++)
			cin >> p;
	}
	return 0;
}
