// ifstream_plain: cin_plain with one change: the values are read with >>
// from a std::ifstream opened on totlin.in, the plain C++ way to read a
// named file. Its file buffer reads blocks of the file itself, where
// synchronised cin asks stdio for each character.
#include "cin_sum.h"
#include <fstream>

int main()
{
	if (!std::freopen("totlin.out", "w", stdout))
		return 1;
	std::ifstream in("totlin.in");
	return in ? sum_stream(in) : 1;
}
