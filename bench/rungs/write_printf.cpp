// write_printf: the lines written with printf, which formats into stdout's
// buffer. It does not go through the streams, so their synchronisation does
// not touch it: it stands against cout synchronised and not.
#include "line_loop.h"

int main()
{
	long count = open_lines();
	if (count < 0)
		return 1;
	write_lines(
	        count, [](int k) { std::printf("Pile %d\n", k); },
	        [](int p, bool up, int number) {
		        std::printf("Card %d is a face %s %d.\n", p, up ? "up" : "down", number);
	        });
	return 0;
}
