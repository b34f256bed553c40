// cin_unsync_untied: floor_cin with both changes: the streams are not
// synchronised with stdio and cin is not tied to cout. This is the usual
// advice for fast stream input.
#include <cstdio>
#include <iostream>

using namespace std;

int main()
{
	freopen("totlin.in", "rt", stdin);
	freopen("totlin.out", "wt", stdout);
	ios::sync_with_stdio(false); // before any I/O through the streams
	cin.tie(nullptr);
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
