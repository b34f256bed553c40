// write_to_chars: each line put together by hand in a buffer of the rung's
// own, the numbers by std::to_chars, and written with fwrite.
#include "line_loop.h"
#include <charconv>
#include <cstring>

namespace {

char line[64];

// Appends the n bytes of text at p; returns the end.
char *put(char *p, const char *text, size_t n)
{
	std::memcpy(p, text, n);
	return p + n;
}

char *put(char *p, int number)
{
	return std::to_chars(p, line + sizeof line, number).ptr;
}

void write_line(const char *end)
{
	std::fwrite(line, 1, size_t(end - line), stdout);
}

} // namespace

int main()
{
	long count = open_lines();
	if (count < 0)
		return 1;
	write_lines(
	        count, [](int k) { write_line(put(put(put(line, "Pile ", 5), k), "\n", 1)); },
	        [](int p, bool up, int number) {
		        char *at = put(put(line, "Card ", 5), p);
		        at = up ? put(at, " is a face up ", 14) : put(at, " is a face down ", 16);
		        write_line(put(put(at, number), ".\n", 2));
	        });
	return 0;
}
