// pile_reader: pilefold's token reads and answer lines through the same
// synchronised streams, each line ended with endl as pilefold does, but
// nothing folded and nothing checked. pilefold's cost over this one's is
// its folding and its checks.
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
		cout << "Pile " << k << endl;
		cin >> q;
		for (int i = 0; i < q; i++) {
			cin >> p;
			cout << "Card " << p << " is a face " << (cards[p - 1].face_up ? "up " : "down ")
			     << cards[p - 1].number << "." << endl;
		}
	}
	return 0;
}
