// ifstream_bigbuf: ifstream_plain with one change: the file buffer is given
// 1 MiB of the rung's own through pubsetbuf before the file is opened, so
// that it reads the file in blocks of that size.
#include "cin_sum.h"
#include <fstream>

static char buffer[1 << 20];

int main()
{
	if (!std::freopen("totlin.out", "w", stdout))
		return 1;
	std::ifstream in;
	in.rdbuf()->pubsetbuf(buffer, sizeof buffer);
	in.open("totlin.in");
	return in ? sum_stream(in) : 1;
}
