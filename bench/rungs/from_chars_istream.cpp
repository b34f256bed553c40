// from_chars_istream: from_chars_read with one change: each block comes
// from istream::read on cin, synchronised with stdio as the streams start,
// instead of read(2).
#include "carry_sum.h"
#include "from_chars_token.h"
#include <iostream>

int main()
{
	if (!std::freopen("totlin.in", "rb", stdin))
		return 1;
	auto fill = [](char *at, size_t room) {
		std::cin.read(at, std::streamsize(room));
		return std::cin.bad() ? std::ptrdiff_t(-1) : std::ptrdiff_t(std::cin.gcount());
	};
	return sum_blocks(fill, is_space, parse_from_chars);
}
