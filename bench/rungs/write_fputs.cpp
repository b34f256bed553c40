// write_fputs: each line formatted by snprintf into a buffer of the rung's
// own and written with fputs: printf's formatting, apart from stdout.
#include "line_loop.h"

int main()
{
	long count = open_lines();
	if (count < 0)
		return 1;
	static char line[64];
	write_lines(
	        count,
	        [](int k) {
		        std::snprintf(line, sizeof line, "Pile %d\n", k);
		        std::fputs(line, stdout);
	        },
	        [](int p, bool up, int number) {
		        std::snprintf(line, sizeof line, "Card %d is a face %s %d.\n", p, up ? "up" : "down", number);
		        std::fputs(line, stdout);
	        });
	return 0;
}
