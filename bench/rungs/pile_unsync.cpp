// pile_unsync: pile_untied with one change: the streams are no longer
// synchronised with stdio, which lets cin and cout each use a buffer of
// their own rather than go through stdin's and stdout's a call at a time
// (libstdc++ does so; libc++ 14 runs pile_untied's instructions exactly).
#include <cstdio>
#include <iostream>

using namespace std;

int main()
{
	freopen("pilefold.in", "r", stdin);
	freopen("pilefold.out", "w", stdout);
	ios::sync_with_stdio(false); // before any I/O through the streams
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
