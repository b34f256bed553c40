// write_print: the lines written with C++23's std::print to stdout, which
// formats each line and writes it to stdout's buffer. Built only where the
// standard library has it.
#include "line_loop.h"
#include <print>

int main()
{
	long count = open_lines();
	if (count < 0)
		return 1;
	write_lines(
	        count, [](int k) { std::print("Pile {}\n", k); },
	        [](int p, bool up, int number) {
		        std::print("Card {} is a face {} {}.\n", p, up ? "up" : "down", number);
	        });
	return 0;
}
