// cin_untied: floor_cin with one change: cin is untied from cout, so an
// extraction no longer flushes cout first. The streams stay synchronised
// with stdio.
#include <cstdio>
#include <iostream>

using namespace std;

int main()
{
	freopen("totlin.in", "rt", stdin);
	freopen("totlin.out", "wt", stdout);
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
