/* scanf_setvbuf: scanf_plain with one change: stdin reads through a 1 MiB
 * buffer set by setvbuf instead of the C library's default (glibc takes the
 * file's block size, 4 KiB on the usual Linux file systems; musl a buffer
 * of about 1 KiB), so read(2) is called far less often. */
#include <stdio.h>

static char buffer[1 << 20];

int main(void)
{
	if (!freopen("totlin.in", "r", stdin) || !freopen("totlin.out", "w", stdout))
		return 1;
	setvbuf(stdin, buffer, _IOFBF, sizeof buffer); /* before the first read */
	int count;
	if (scanf("%d", &count) != 1)
		return 1;
	long long sum = 0, value; /* the rungs build with -fwrapv: the sum wraps */
	for (int i = 0; i < count; i++) {
		scanf("%lld", &value);
		sum += value;
	}
	printf("%lld\n", sum);
	return 0;
}
