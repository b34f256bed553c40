// write_locale: write_newline with one change: the global C++ locale is
// C.UTF-8, not the classic one, and cout is imbued with it, so each <<
// of a number looks up its facets in a named locale. C.UTF-8 does not group
// digits, so the lines are the same. Built only where the C library has
// C.UTF-8.
#include "line_loop.h"
#include <iostream>
#include <locale>

int main()
{
	long count = open_lines();
	if (count < 0)
		return 1;
	std::locale::global(std::locale("C.UTF-8"));
	std::cout.imbue(std::locale());
	write_lines(
	        count, [](int k) { std::cout << "Pile " << k << '\n'; },
	        [](int p, bool up, int number) {
		        std::cout << "Card " << p << " is a face " << (up ? "up " : "down ") << number << ".\n";
	        });
	return 0;
}
