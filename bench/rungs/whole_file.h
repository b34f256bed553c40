// whole_file(fd, margin, size), for the rungs that read the whole file
// before they parse it: the bytes of the file open on fd in one buffer,
// with margin blanks before and after them, and their count in size; null
// where the file cannot be read or memory runs out. The buffer starts at
// the file's size and one more byte, so that one read takes a regular
// file and a second finds its end; it doubles when full, for a pipe,
// which has no size. The buffer lives as long as the program.
#ifndef WHOLE_FILE_H
#define WHOLE_FILE_H
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

static char *whole_file(int fd, size_t margin, size_t &size)
{
	struct stat st;
	if (fstat(fd, &st) != 0)
		return nullptr;
	size_t room = st.st_size > 0 ? size_t(st.st_size) + 1 : size_t(1) << 20;
	char *buf = static_cast<char *>(std::malloc(margin + room + margin));
	size = 0;
	for (ssize_t got; buf && (got = read(fd, buf + margin + size, room - size)) != 0;) {
		if (got < 0) {
			std::free(buf);
			return nullptr;
		}
		size += size_t(got);
		if (size == room) {
			char *more = static_cast<char *>(std::realloc(buf, margin + (room *= 2) + margin));
			if (!more)
				std::free(buf);
			buf = more;
		}
	}
	if (!buf)
		return nullptr;
	std::memset(buf, ' ', margin);
	std::memset(buf + margin + size, ' ', margin);
	return buf + margin;
}
#endif
