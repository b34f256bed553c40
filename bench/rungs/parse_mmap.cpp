// parse_mmap: the summation job with the digits parsed by hand over the
// whole file mapped into memory: no copy into a buffer and no token cut by
// a buffer's end. parse_whole reads the same file with read(2) instead.
#include "whole_sum.h"
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

int main()
{
	int fd = open("totlin.in", O_RDONLY);
	struct stat st;
	if (fd < 0 || fstat(fd, &st) != 0 || st.st_size == 0)
		return 1;
	size_t size = size_t(st.st_size);
	void *map = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
	if (map == MAP_FAILED)
		return 1;
	const char *p = static_cast<const char *>(map);
	return sum_whole(p, p + size);
}
