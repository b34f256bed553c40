// parse_whole: parse_mmap with one change: the whole file is read with
// read(2) into one buffer, so that the two differ only in how the bytes
// get into memory. The buffer starts at the file's size, one read takes it
// all, and it grows when the input is a pipe, which has no size.
#include "whole_sum.h"
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int main()
{
	int fd = open("totlin.in", O_RDONLY);
	struct stat st;
	if (fd < 0 || fstat(fd, &st) != 0)
		return 1;
	size_t room = st.st_size > 0 ? size_t(st.st_size) + 1 : size_t(1) << 20, size = 0;
	char *buf = static_cast<char *>(std::malloc(room));
	for (ssize_t got; buf && (got = read(fd, buf + size, room - size)) != 0;) {
		if (got < 0)
			return 1;
		size += size_t(got);
		if (size == room)
			buf = static_cast<char *>(std::realloc(buf, room *= 2));
	}
	return buf ? sum_whole(buf, buf + size) : 1;
}
