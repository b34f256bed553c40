// ifstream_bigbuf: ifstream_plain with one change: the file buffer is given
// 1 MiB of the rung's own through pubsetbuf before the file is opened, so
// that it reads the file in blocks of that size.
#include <cstdio>
#include <fstream>
#include <iostream>

static char buffer[1 << 20];

int main()
{
	if (!std::freopen("totlin.out", "w", stdout))
		return 1;
	std::ifstream in;
	in.rdbuf()->pubsetbuf(buffer, sizeof buffer);
	in.open("totlin.in");
	if (!in)
		return 1;
	int count;
	in >> count;
	long long sum = 0, value; // the rungs build with -fwrapv: the sum wraps
	for (int i = 0; i < count; i++) {
		in >> value;
		sum += value;
	}
	std::cout << sum << std::endl;
	return 0;
}
