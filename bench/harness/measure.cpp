// bench_measure: run one program and report its wall time, CPU time and
// peak resident memory.
//
// usage: bench_measure [--pipe SOURCE FIFO | --drain FIFO DEST] DIR ERRFILE PROGRAM [ARG...]
//
// Runs PROGRAM in DIR with standard input and output on /dev/null and
// standard error in ERRFILE, waits for it and prints one line:
//
//   SECONDS CPU_SECONDS SYSTEM_SECONDS PEAK_RSS_KIB STATUS
//
// SECONDS is monotonic wall time from just before fork to just after the
// wait; CPU_SECONDS is the child's user plus system time, SYSTEM_SECONDS
// the system part alone (the kernel's work, which instruction counts of
// user code do not see) and PEAK_RSS_KIB its ru_maxrss, all from wait4;
// STATUS is its exit status, or 128 + the signal that ended it. PROGRAM is
// looked up in PATH when it has no slash.
//
// With --pipe, a second child opens the named pipe FIFO (the harness
// makes it where the program looks for its input) and copies the file
// SOURCE into it, so that the program reads its input through a pipe; once
// the program has ended that child is ended too. Its time is not the
// program's and is not reported.
//
// With --drain, the other way round: a second child opens the named pipe
// FIFO (made where the program writes its output) for reading and copies
// what comes through into the file DEST, so that the program writes into a
// pipe; it ends when the program has closed its end, and DEST is complete
// once this timer has printed its line.
//
// The child runs with address-space randomisation off, as far as the
// system allows: with it on, where the C library lands moves how many of its
// pages the first faults map, and a small program's peak then jumps by some
// 200 KiB from run to run.
//
// The child's peak includes what it held between fork and exec, which is
// this timer's own footprint; it is linked statically and allocates nothing
// before it forks, so that stays well below any contender's.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/personality.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

double now()
{
	timespec ts;
	clock_gettime(CLOCK_MONOTONIC, &ts);
	return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// Only async-signal-safe calls between fork and exec.
[[noreturn]] void child(const char *dir, const char *errfile, char **argv)
{
	int null = open("/dev/null", O_RDWR);
	int err = open(errfile, O_WRONLY | O_CREAT | O_TRUNC, 0644);
	if (null < 0 || err < 0 || dup2(null, 0) < 0 || dup2(null, 1) < 0 || dup2(err, 2) < 0 || chdir(dir) != 0)
		_exit(126);
	close(null);
	close(err);
	int persona = personality(0xffffffff);
	if (persona != -1)
		personality((unsigned long)persona | ADDR_NO_RANDOMIZE);
	execvp(argv[0], argv);
	_exit(127);
}

// Copies in to out until in ends: 0 when all of it was copied or the reader
// of out went away (EPIPE), 1 on any other error.
int copy(int in, int out)
{
	static char buf[1 << 16];
	ssize_t got;
	while ((got = read(in, buf, sizeof buf)) > 0)
		for (ssize_t at = 0; at < got;) {
			ssize_t put = write(out, buf + at, size_t(got - at));
			if (put < 0)
				return errno == EPIPE ? 0 : 1;
			at += put;
		}
	return got == 0 ? 0 : 1;
}

// Copies SOURCE into FIFO, which blocks until the program opens it.
[[noreturn]] void feed(const char *source, const char *fifo)
{
	signal(SIGPIPE, SIG_IGN);
	int in = open(source, O_RDONLY);
	int out = open(fifo, O_WRONLY);
	_exit(in < 0 || out < 0 ? 1 : copy(in, out));
}

// Copies what comes through FIFO into DEST, until every writer has closed
// it.
[[noreturn]] void drain(const char *fifo, const char *dest)
{
	int in = open(fifo, O_RDONLY);
	int out = open(dest, O_WRONLY | O_CREAT | O_TRUNC, 0644);
	_exit(in < 0 || out < 0 || copy(in, out) != 0 || close(out) != 0 ? 1 : 0);
}

} // namespace

int main(int argc, char **argv)
{
	pid_t feeder = -1, drainer = -1;
	const char *drained = nullptr;
	if (argc > 3 && (strcmp(argv[1], "--pipe") == 0 || strcmp(argv[1], "--drain") == 0)) {
		bool feeding = argv[1][2] == 'p';
		pid_t helper = fork();
		if (helper < 0) {
			fprintf(stderr, "bench_measure: fork: %s\n", strerror(errno));
			return 1;
		}
		if (helper == 0) {
			if (feeding)
				feed(argv[2], argv[3]);
			drain(argv[2], argv[3]);
		}
		(feeding ? feeder : drainer) = helper;
		drained = argv[2];
		argc -= 3;
		argv += 3;
	}
	if (argc < 4) {
		fprintf(stderr, "usage: bench_measure [--pipe SOURCE FIFO | --drain FIFO DEST] DIR ERRFILE PROGRAM "
		                "[ARG...]\n");
		return 2;
	}
	double start = now();
	pid_t pid = fork();
	if (pid < 0) {
		fprintf(stderr, "bench_measure: fork: %s\n", strerror(errno));
		return 1;
	}
	if (pid == 0)
		child(argv[1], argv[2], argv + 3);

	int status;
	rusage ru;
	while (wait4(pid, &status, 0, &ru) < 0) {
		if (errno != EINTR) {
			fprintf(stderr, "bench_measure: wait4: %s\n", strerror(errno));
			return 1;
		}
	}
	double seconds = now() - start;
	if (feeder > 0) {
		kill(feeder, SIGKILL);
		waitpid(feeder, nullptr, 0);
	}
	if (drainer > 0) {
		// A program that never opened its output leaves the drainer waiting
		// in open: opening the write end and closing it again ends it, with
		// nothing read. Where the drainer has its data already, this adds
		// nothing to it.
		int poke = open(drained, O_WRONLY | O_NONBLOCK);
		if (poke >= 0)
			close(poke);
		int drained_status;
		if (waitpid(drainer, &drained_status, 0) < 0 || !WIFEXITED(drained_status) ||
		    WEXITSTATUS(drained_status) != 0) {
			fprintf(stderr, "bench_measure: copying %s failed\n", drained);
			return 1;
		}
	}
	int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
	double user = double(ru.ru_utime.tv_sec) + double(ru.ru_utime.tv_usec) * 1e-6;
	double system = double(ru.ru_stime.tv_sec) + double(ru.ru_stime.tv_usec) * 1e-6;
	printf("%.6f %.6f %.6f %ld %d\n", seconds, user + system, system, ru.ru_maxrss, code);
	return 0;
}
