// write_endl: pilefold's lines through cout as the streams start,
// synchronised with stdio, each line ended with endl, which flushes it:
// the way pilefold itself writes, with nothing read.
#include "line_loop.h"
#include <iostream>

int main()
{
	long count = open_lines();
	if (count < 0)
		return 1;
	write_lines(
	        count, [](int k) { std::cout << "Pile " << k << std::endl; },
	        [](int p, bool up, int number) {
		        std::cout << "Card " << p << " is a face " << (up ? "up " : "down ") << number << "."
		                  << std::endl;
	        });
	return 0;
}
