// pile_read_unsync: pile_read_untied with one change: the streams are not
// synchronised with stdio. The reading half of pile_unsync.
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
