// write_format_to: each line formatted by std::format_to into a buffer of the
// rung's own and written with fwrite: write_print's formatting without
// std::print's own way to the stream, and write_fmt's way with the standard
// library's formatter. Built only where the standard library has <format>.
#include "line_loop.h"
#include <format>

int main()
{
	long count = open_lines();
	if (count < 0)
		return 1;
	static char line[64];
	write_lines(
	        count,
	        [](int k) {
		        char *end = std::format_to(line, "Pile {}\n", k);
		        std::fwrite(line, 1, size_t(end - line), stdout);
	        },
	        [](int p, bool up, int number) {
		        char *end = std::format_to(line, "Card {} is a face {} {}.\n", p, up ? "up" : "down", number);
		        std::fwrite(line, 1, size_t(end - line), stdout);
	        });
	return 0;
}
