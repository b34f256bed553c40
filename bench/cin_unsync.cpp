// cin_unsync: floor_cin with one change: the streams are no longer
// synchronised with stdio, which lets cin read through a buffer of its own
// instead of taking characters from stdin one at a time (libstdc++ does so;
// with libc++ 14 this rung runs floor_cin's instructions exactly). cin is
// still tied to cout.
#include <cstdio>
#include <iostream>

using namespace std;

int main()
{
	freopen("totlin.in", "rt", stdin);
	freopen("totlin.out", "wt", stdout);
	ios::sync_with_stdio(false); // before any I/O through the streams
	int count;
	cin >> count;
	long long sum = 0, value;
	for (int i = 0; i < count; i++) {
		cin >> value;
		sum += value;
	}
	cout << sum << endl;
	return 0;
}
