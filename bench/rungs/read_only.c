/* read_only: a line of reference, not a rung: the summation input read in
 * 1 MiB blocks with read(2) and thrown away, so no parse over such blocks
 * can take less time. It writes no answer. */
#define _POSIX_C_SOURCE 200809L
#include <fcntl.h>
#include <unistd.h>

static char buf[1 << 20];

int main(void)
{
	int fd = open("totlin.in", O_RDONLY);
	if (fd < 0)
		return 1;
	ssize_t got;
	while ((got = read(fd, buf, sizeof buf)) > 0)
		continue;
	return got == 0 && close(fd) == 0 ? 0 : 1;
}
