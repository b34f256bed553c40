// parse_whole: parse_mmap with one change: the whole file is read with
// read(2) into one buffer (whole_file.h), so that the two differ only in
// how the bytes get into memory.
#include "whole_file.h"
#include "whole_sum.h"
#include <fcntl.h>

int main()
{
	int fd = open("totlin.in", O_RDONLY);
	size_t size = 0;
	const char *p = fd < 0 ? nullptr : whole_file(fd, 0, size);
	return p ? sum_whole(p, p + size) : 1;
}
