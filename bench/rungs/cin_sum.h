// The summation job through cin >> and cout <<, for the rungs that differ
// only in the knobs they turn before the first read: open_totlin() points
// stdin and stdout at the files, sum_cin() reads the count and the values
// and writes the sum. The rungs build with -fwrapv, so a sum in a plain
// long long wraps as the programs' does.
#include <cstdio>
#include <iostream>

static bool open_totlin()
{
	return std::freopen("totlin.in", "r", stdin) && std::freopen("totlin.out", "w", stdout);
}

static int sum_cin()
{
	int count;
	std::cin >> count;
	long long sum = 0, value;
	for (int i = 0; i < count; i++) {
		std::cin >> value;
		sum += value;
	}
	std::cout << sum << std::endl;
	return 0;
}
