// pile_reader: reads pilefold.in and writes pilefold.out the way pilefold
// does -- synchronised cin and cout on the reopened files, the same token
// reads (count, n face letters, n - 1 fold letters, q, q positions) and the
// same lines -- but folds nothing: each query is answered from the row as
// dealt. pilefold's time over this one's is the fold work's share.
//
// Built twice. pile_reader ends every line with endl, as pilefold does.
// pile_reader_buffered (BUFFERED) ends lines with '\n' and unties cin from
// cout: a tied cin flushes cout before every extraction, so '\n' alone
// would still write each line as soon as the next token is read. It writes
// only when stdout's buffer fills and at exit, and the difference between
// the two is what flushing every line costs.
#include <cstdio>
#include <iostream>

using namespace std;

namespace {

struct card {
	int number;
	bool face_up;
};

card cards[100];

inline void end_line()
{
#ifdef BUFFERED
	cout << '\n';
#else
	cout << endl;
#endif
}

} // namespace

int main()
{
	freopen("pilefold.in", "r", stdin);
	freopen("pilefold.out", "w", stdout);
#ifdef BUFFERED
	cin.tie(nullptr);
#endif
	int n, q, p;
	char letter;
	for (int pile = 1; cin >> n && n > 0; pile++) {
		for (int i = 0; i < n; i++) {
			cin >> letter;
			cards[i] = card{i + 1, letter == 'U'};
		}
		for (int i = 1; i < n; i++)
			cin >> letter;
		cout << "Pile " << pile;
		end_line();
		cin >> q;
		for (int k = 0; k < q; k++) {
			cin >> p;
			const card &c = cards[p - 1];
			cout << "Card " << p << " is a face " << (c.face_up ? "up " : "down ") << c.number << ".";
			end_line();
		}
	}
	return 0;
}
