// parse_getchar_locked: parse_getchar with one change: characters come from
// getchar instead of getchar_unlocked. getchar must lock stdin where other
// threads could use it; a C library may leave the lock out while the
// process has only one thread, which this rung does not start.
// parse_getchar_thread starts one.
#include <cstdint>
#include <cstdio>

// The next token as a signed 64-bit value, wrapping like the sum it goes into.
static uint64_t next_value()
{
	int c = getchar();
	while (c == ' ' || c == '\n' || c == '\t' || c == '\r')
		c = getchar();
	bool negative = c == '-';
	if (c == '-' || c == '+')
		c = getchar();
	uint64_t value = 0;
	for (; unsigned(c - '0') < 10; c = getchar())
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
