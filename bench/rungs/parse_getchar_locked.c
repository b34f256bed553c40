/* parse_getchar_locked: parse_getchar with one change: characters come from
 * getchar instead of getchar_unlocked. getchar must lock stdin where other
 * threads could use it; a C library may leave the lock out while the
 * process has only one thread (glibc 2.27 and later do), and this rung
 * starts none. parse_getchar_thread starts one. */
#define NEXT_CHAR() getchar()
#include "char_sum.h"

int main(void)
{
	return open_chars() ? sum_chars() : 1;
}
