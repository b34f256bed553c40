/* scanf_setvbuf: scanf_plain with one change: stdin reads through a 1 MiB
 * buffer set by setvbuf instead of the C library's default (glibc takes the
 * file's block size, 4 KiB on the usual Linux file systems; musl a buffer
 * of about 1 KiB), so read(2) is called far less often. */
#include "scanf_sum.h"

static char buffer[1 << 20];

int main(void)
{
	if (!open_totlin())
		return 1;
	setvbuf(stdin, buffer, _IOFBF, sizeof buffer); /* before the first read */
	return sum_scanf();
}
