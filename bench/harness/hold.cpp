// bench_hold: keep files resident in memory while a benchmark runs.
//
// usage: bench_hold READY FILE...
//
// Maps each FILE and locks it into memory, then creates READY and sleeps
// until it is sent SIGTERM or its parent ends. Some machines hand the page
// cache back to their host within seconds, so an input, a program or a
// library that was read a moment ago may be read from disk again in the
// middle of a timed run; locked pages stay. A file that cannot be locked is
// reported and left as it is.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

int main(int argc, char **argv)
{
	if (argc < 2) {
		fprintf(stderr, "usage: bench_hold READY FILE...\n");
		return 2;
	}
	prctl(PR_SET_PDEATHSIG, SIGTERM);
	if (getppid() == 1)
		return 0; // the parent is already gone

	for (int i = 2; i < argc; i++) {
		int fd = open(argv[i], O_RDONLY);
		struct stat st;
		if (fd < 0 || fstat(fd, &st) != 0) {
			fprintf(stderr, "bench_hold: %s: %s\n", argv[i], strerror(errno));
			if (fd >= 0)
				close(fd);
			continue;
		}
		if (st.st_size > 0) {
			void *p = mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_SHARED, fd, 0);
			if (p == MAP_FAILED || mlock(p, size_t(st.st_size)) != 0)
				fprintf(stderr, "bench_hold: %s: not locked: %s\n", argv[i], strerror(errno));
		}
		close(fd); // the mapping keeps the pages
	}

	int ready = open(argv[1], O_WRONLY | O_CREAT | O_TRUNC, 0644);
	if (ready < 0) {
		fprintf(stderr, "bench_hold: %s: %s\n", argv[1], strerror(errno));
		return 1;
	}
	close(ready);
	for (;;)
		pause();
}
