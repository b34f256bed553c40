// The summation job with the digits parsed by hand over the whole file in
// memory, for the rungs that differ only in how the file gets there (mapped
// with mmap, or read with read(2)): sum_whole(p, end) parses the count and
// the values between p and end and prints their sum to totlin.out. Input
// is taken to be well formed: signed decimal tokens separated by
// whitespace.
#include <cstdint>
#include <cstdio>

// The token at p as a signed 64-bit value, wrapping like the sum it goes
// into; p is left after it.
static uint64_t next_value(const char *&p, const char *end)
{
	while (p < end && (unsigned char)*p <= ' ')
		p++;
	bool negative = p < end && *p == '-';
	if (p < end && (*p == '-' || *p == '+'))
		p++;
	uint64_t value = 0;
	for (; p < end && unsigned(*p - '0') < 10; p++)
		value = value * 10 + unsigned(*p - '0');
	return negative ? 0 - value : value;
}

static int sum_whole(const char *p, const char *end)
{
	if (!std::freopen("totlin.out", "w", stdout))
		return 1;
	int64_t count = int64_t(next_value(p, end));
	uint64_t sum = 0;
	for (int64_t i = 0; i < count; i++)
		sum += next_value(p, end);
	std::printf("%lld\n", (long long)sum);
	return 0;
}
