// write_fmt: each line formatted by fmt::format_to into a buffer of the
// rung's own and written with fwrite.
#include "line_loop.h"
#include <fmt/format.h>

int main()
{
	long count = open_lines();
	if (count < 0)
		return 1;
	static char line[64];
	write_lines(
	        count,
	        [](int k) {
		        char *end = fmt::format_to(line, "Pile {}\n", k);
		        std::fwrite(line, 1, size_t(end - line), stdout);
	        },
	        [](int p, bool up, int number) {
		        char *end = fmt::format_to(line, "Card {} is a face {} {}.\n", p, up ? "up" : "down", number);
		        std::fwrite(line, 1, size_t(end - line), stdout);
	        });
	return 0;
}
