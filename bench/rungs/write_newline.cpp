// write_newline: write_endl with one change: lines end with '\n', so
// nothing is flushed until stdout's buffer fills.
#include "line_loop.h"
#include <iostream>

int main()
{
	long count = open_lines();
	if (count < 0)
		return 1;
	write_lines(
	        count, [](int k) { std::cout << "Pile " << k << '\n'; },
	        [](int p, bool up, int number) {
		        std::cout << "Card " << p << " is a face " << (up ? "up " : "down ") << number << ".\n";
	        });
	return 0;
}
