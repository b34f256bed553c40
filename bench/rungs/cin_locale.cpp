// cin_locale: cin_plain with one change: the global C++ locale is C.UTF-8,
// not the classic one, and cin and cout are imbued with it (they were made
// before main, with the classic locale), so each >> and << looks up its
// facets in a named locale. C.UTF-8 does not group digits, so the answer
// is the same. Built only where the C library has C.UTF-8.
#include "cin_sum.h"
#include <locale>

int main()
{
	if (!open_totlin())
		return 1;
	std::locale::global(std::locale("C.UTF-8"));
	std::cin.imbue(std::locale());
	std::cout.imbue(std::locale());
	return sum_cin();
}
