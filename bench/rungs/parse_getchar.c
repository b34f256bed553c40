/* parse_getchar: the summation job with the digits parsed by hand, one
 * character at a time from getchar_unlocked: stdio still buffers the file,
 * but nothing is locked or interpreted per call. */
#define _POSIX_C_SOURCE 200809L
#define NEXT_CHAR() getchar_unlocked()
#include "char_sum.h"

int main(void)
{
	return open_chars() ? sum_chars() : 1;
}
