// cin_plain: the summation job as the plainest loop over the standard
// streams as they start: synchronised with stdio, cin tied to cout, no
// checks. The baseline that totlin_stream is held to.
#include <cstdio>
#include <iostream>

int main()
{
	if (!std::freopen("totlin.in", "r", stdin) || !std::freopen("totlin.out", "w", stdout))
		return 1;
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
