// scanf_setvbuf: floor_scanf with one change: stdin reads through a 1 MiB
// buffer set by setvbuf instead of the C library's default (glibc takes the
// file's block size, 4 KiB on the usual Linux file systems), so read(2) is
// called 256 times less often.
#include <cstdio>

static char buffer[1 << 20];

int main()
{
	freopen("totlin.in", "rt", stdin);
	freopen("totlin.out", "wt", stdout);
	setvbuf(stdin, buffer, _IOFBF, sizeof buffer); // before the first read
	int count;
	scanf("%d", &count);
	long long sum = 0, value;
	for (int i = 0; i < count; i++) {
		scanf("%lld", &value);
		sum += value;
	}
	printf("%lld\n", sum);
	return 0;
}
