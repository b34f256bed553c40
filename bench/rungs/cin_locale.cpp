// cin_locale: cin_plain with one change: the global C++ locale is C.UTF-8,
// not the classic one, and cin and cout are imbued with it (they were made
// before main, with the classic locale), so each >> and << looks up its
// facets in a named locale. C.UTF-8 does not group digits, so the answer
// is the same. Built only where the C library has C.UTF-8.
#include <cstdio>
#include <iostream>
#include <locale>

int main()
{
	if (!std::freopen("totlin.in", "r", stdin) || !std::freopen("totlin.out", "w", stdout))
		return 1;
	std::locale::global(std::locale("C.UTF-8"));
	std::cin.imbue(std::locale());
	std::cout.imbue(std::locale());
	int count;
	std::cin >> count;
	long long sum = 0, value; // the rungs build with -fwrapv: the sum wraps
	for (int i = 0; i < count; i++) {
		std::cin >> value;
		sum += value;
	}
	std::cout << sum << std::endl;
	return 0;
}
