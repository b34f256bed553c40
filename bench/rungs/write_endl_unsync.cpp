// write_endl_unsync: write_endl with one change: the streams are not
// synchronised with stdio, so cout writes through a buffer of its own; endl
// still flushes every line.
#include "line_loop.h"
#include <iostream>

int main()
{
	long count = open_lines();
	if (count < 0)
		return 1;
	std::ios::sync_with_stdio(false); // before any I/O through the streams
	write_lines(
	        count, [](int k) { std::cout << "Pile " << k << std::endl; },
	        [](int p, bool up, int number) {
		        std::cout << "Card " << p << " is a face " << (up ? "up " : "down ") << number << "."
		                  << std::endl;
	        });
	return 0;
}
