// getline_from_chars: the summation job a line at a time: std::getline from
// cin, unsynchronised and untied, into one std::string, and std::from_chars
// over the line's values.
#include "from_chars_token.h"
#include <cstdio>
#include <iostream>
#include <string>

int main()
{
	if (!std::freopen("totlin.in", "r", stdin) || !std::freopen("totlin.out", "w", stdout))
		return 1;
	std::ios::sync_with_stdio(false); // before any I/O through the streams
	std::cin.tie(nullptr);
	int64_t count = -1, seen = 0;
	uint64_t sum = 0;
	std::string line;
	while (seen != count && std::getline(std::cin, line)) {
		const char *p = line.data(), *end = p + line.size();
		while (seen != count) {
			while (p < end && is_space(*p))
				p++;
			if (p == end)
				break;
			uint64_t value;
			if (!parse_from_chars(p, end, value))
				return 1;
			if (count < 0) // not read yet; a negative count asks for no value
				count = int64_t(value) < 0 ? 0 : int64_t(value);
			else {
				sum += value;
				seen++;
			}
		}
	}
	std::printf("%lld\n", (long long)sum);
	return 0;
}
