// getline_from_chars: the summation job a line at a time: std::getline from
// cin, unsynchronised and untied, into one std::string, and std::from_chars
// over the line's values.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <string>

static bool is_space(char c)
{
	return c == ' ' || c == '\n' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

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
			if (end - p > 1 && *p == '+' && p[1] >= '0' && p[1] <= '9')
				p++; // from_chars takes no plus sign
			int64_t value = 0;
			auto parsed = std::from_chars(p, end, value);
			if (parsed.ec != std::errc())
				return 1;
			p = parsed.ptr;
			if (count < 0) // not read yet; a negative count asks for no value
				count = value < 0 ? 0 : value;
			else {
				sum += uint64_t(value);
				seen++;
			}
		}
	}
	std::printf("%lld\n", (long long)sum);
	return 0;
}
