/* The summation job with the digits parsed by hand, one character at a time
 * from stdin, for the rungs that differ only in how they take a character:
 * the includer defines NEXT_CHAR() first (getchar_unlocked() or getchar()).
 * open_chars() points stdin and stdout at the files; sum_chars() sums and
 * prints the sum. Input is taken to be
 * well formed: signed decimal tokens separated by whitespace. */
#include <stdint.h>
#include <stdio.h>

/* The next token as a signed 64-bit value, wrapping like the sum it goes into. */
static uint64_t next_value(void)
{
	int c = NEXT_CHAR();
	while (c == ' ' || c == '\n' || c == '\t' || c == '\r')
		c = NEXT_CHAR();
	int negative = c == '-';
	if (c == '-' || c == '+')
		c = NEXT_CHAR();
	uint64_t value = 0;
	for (; (unsigned)(c - '0') < 10; c = NEXT_CHAR())
		value = value * 10 + (unsigned)(c - '0');
	return negative ? 0 - value : value;
}

static int open_chars(void)
{
	return freopen("totlin.in", "rb", stdin) && freopen("totlin.out", "w", stdout);
}

static int sum_chars(void)
{
	int64_t count = (int64_t)next_value();
	uint64_t sum = 0;
	for (int64_t i = 0; i < count; i++)
		sum += next_value();
	printf("%lld\n", (long long)sum);
	return 0;
}
