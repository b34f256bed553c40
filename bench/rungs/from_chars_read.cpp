// from_chars_read: the summation job with std::from_chars over 1 MiB
// blocks read with read(2).
#include "carry_sum.h"
#include "from_chars_token.h"
#include <fcntl.h>
#include <unistd.h>

int main()
{
	int fd = open("totlin.in", O_RDONLY);
	if (fd < 0)
		return 1;
	auto fill = [fd](char *at, size_t room) { return std::ptrdiff_t(read(fd, at, room)); };
	int status = sum_blocks(fill, is_space, parse_from_chars);
	close(fd);
	return status;
}
