// parse_getchar: the summation job with the digits parsed by hand, one
// character at a time from getchar_unlocked: stdio still buffers the file,
// but nothing is locked or interpreted per call. Input is taken to be well
// formed: signed decimal tokens separated by whitespace.
#include <cstdint>
#include <cstdio>

// The next token as a signed 64-bit value, wrapping like the sum it goes into.
static uint64_t next_value()
{
	int c = getchar_unlocked();
	while (c == ' ' || c == '\n' || c == '\t' || c == '\r')
		c = getchar_unlocked();
	bool negative = c == '-';
	if (c == '-' || c == '+')
		c = getchar_unlocked();
	uint64_t value = 0;
	for (; unsigned(c - '0') < 10; c = getchar_unlocked())
		value = value * 10 + unsigned(c - '0');
	return negative ? 0 - value : value;
}

int main()
{
	if (!freopen("totlin.in", "rb", stdin) || !freopen("totlin.out", "w", stdout))
		return 1;
	int64_t count = int64_t(next_value());
	uint64_t sum = 0;
	for (int64_t i = 0; i < count; i++)
		sum += next_value();
	printf("%lld\n", (long long)sum);
	return 0;
}
