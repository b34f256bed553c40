// cin_untied: cin_plain with one change: cin is untied from cout, so an
// extraction no longer flushes cout first. The streams stay synchronised
// with stdio.
#include <cstdio>
#include <iostream>

int main()
{
	if (!std::freopen("totlin.in", "r", stdin) || !std::freopen("totlin.out", "w", stdout))
		return 1;
	std::cin.tie(nullptr);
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
