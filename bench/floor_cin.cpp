// floor_cin: the summation job as the plainest loop over the synchronised
// standard streams, with no checks. totlin_stream's time over this one's is
// what its checks cost. Built with -fwrapv, so the sum wraps like
// totlin_stream's.
#include <cstdio>
#include <iostream>

using namespace std;

int main()
{
	freopen("totlin.in", "rt", stdin);
	freopen("totlin.out", "wt", stdout);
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
