// read_whole: a line of reference, not a rung: the summation input read
// whole into one buffer as simd_memory reads it (whole_file.h), and
// nothing parsed, so that simd_memory less this is its parse alone. It
// writes no answer.
#include "whole_file.h"
#include <fcntl.h>

int main()
{
	int fd = open("totlin.in", O_RDONLY);
	size_t size = 0;
	return fd >= 0 && whole_file(fd, 64, size) && close(fd) == 0 ? 0 : 1;
}
