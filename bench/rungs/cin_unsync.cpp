// cin_unsync: cin_plain with one change: the streams are no longer
// synchronised with stdio, which lets cin read through a buffer of its own
// instead of taking characters from stdin one at a time (libstdc++ does so;
// libc++ runs cin_plain's instructions exactly). cin is still tied to cout.
#include <cstdio>
#include <iostream>

int main()
{
	if (!std::freopen("totlin.in", "r", stdin) || !std::freopen("totlin.out", "w", stdout))
		return 1;
	std::ios::sync_with_stdio(false); // before any I/O through the streams
	int count;
	std::cin >> count;
	long long sum = 0, value; // the rungs build with -fwrapv: the sum wraps
	for (int i = 0; i < count; i++) {
		std::cin >> value;
		sum += value;
	}
	std::cout << sum << std::endl;
	return 0;
}
