// ifstream_plain: cin_plain with one change: the values are read with >>
// from a std::ifstream opened on totlin.in, the plain C++ way to read a
// named file. Its file buffer reads blocks of the file itself, where
// synchronised cin asks stdio for each character.
#include <cstdio>
#include <fstream>
#include <iostream>

int main()
{
	if (!std::freopen("totlin.out", "w", stdout))
		return 1;
	std::ifstream in("totlin.in");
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
