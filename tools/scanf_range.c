/* What "%lld" makes of integers at and past the limits of long long: the
 * value stored and whether errno is ERANGE. totlin_scan counts on a value
 * outside the range coming back as LLONG_MAX or LLONG_MIN with ERANGE. The
 * C standard leaves the conversion undefined then, so this shows what one C
 * library does; scanf_range.sh builds it against each one at hand. */
#include <errno.h>
#include <stdio.h>

int main(void)
{
	static const char *const inputs[] = {
	        "9223372036854775807",  "9223372036854775808",  "-9223372036854775808",  "-9223372036854775809",
	        "18446744073709551615", "18446744073709551616", "-18446744073709551615", "-18446744073709551616",
	};
	for (unsigned i = 0; i < sizeof inputs / sizeof *inputs; i++) {
		long long value = 0;
		errno = 0;
		int got = sscanf(inputs[i], "%lld", &value);
		int range = errno == ERANGE;
		printf("%21s -> %d %21lld%s\n", inputs[i], got, value, range ? " ERANGE" : "");
	}
	return 0;
}
