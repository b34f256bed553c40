// The summation job through an istream's >> and cout <<, for the rungs that
// differ only in the knobs they turn before the first read or in the stream
// they read: open_totlin() points stdin and stdout at the files,
// sum_stream(in) reads the count and the values from in and writes the
// sum, and sum_cin() does so from cin. The rungs build with -fwrapv, so a
// sum in a plain long long wraps as the programs' does.
#include <cstdio>
#include <iostream>

static inline bool open_totlin()
{
	return std::freopen("totlin.in", "r", stdin) && std::freopen("totlin.out", "w", stdout);
}

static inline int sum_stream(std::istream &in)
{
	int count;
	in >> count;
	long long sum = 0, value;
	for (int i = 0; i < count; i++) {
		in >> value;
		sum += value;
	}
	std::cout << sum << std::endl;
	return 0;
}

static inline int sum_cin()
{
	return sum_stream(std::cin);
}
