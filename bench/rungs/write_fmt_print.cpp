// write_fmt_print: each line written by fmt::print to stdout, which formats
// it and hands it to stdout's buffer: write_fmt's formatting without a
// buffer of the rung's own.
#include "line_loop.h"
#include <fmt/core.h>

int main()
{
	long count = open_lines();
	if (count < 0)
		return 1;
	write_lines(
	        count, [](int k) { fmt::print("Pile {}\n", k); },
	        [](int p, bool up, int number) {
		        fmt::print("Card {} is a face {} {}.\n", p, up ? "up" : "down", number);
	        });
	return 0;
}
