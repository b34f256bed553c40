// bench_costs: what this machine charges for the things the rungs' costs
// are made of, so that a reader can carry a figure to another machine.
//
// usage: bench_costs SCRATCH
//
// Prints one line "NAME VALUE UNIT" for each of:
//   syscall_ns     a system call that does nothing (getppid)
//   ioctl_fail_ns  an ioctl that fails, as isatty's on a file does
//   write_1_ns     a write(2) of one byte to a regular file (SCRATCH,
//                  created and removed)
//   page_touch_ns  the first touch of a 4 KiB page of new memory
//   memory_gbs     a streaming read of 256 MiB already in memory, GB/s
//   clock_ghz      the effective clock: a chain of dependent adds of one
//                  register to another, which no CPU retires faster than
//                  one a cycle (an add of a constant, which some fold
//                  into the register's renaming, could run several a
//                  cycle); x86-64 and AArch64, elsewhere "unknown"
//   clock_cpuinfo_ghz  a second view of the clock: the highest "cpu MHz"
//                  of /proc/cpuinfo, read right after the chain, while
//                  the core is still busy ("unknown" where it has none;
//                  under a hypervisor often the nominal clock)
//   clock_mul_ghz  a third: a chain of dependent 64-bit multiplies, taken
//                  as 3 cycles each, their latency on the x86-64 cores of
//                  the last fifteen years, so that a figure that agrees
//                  with clock_ghz is the effective clock (x86-64 only)
//   clock_tsc_ghz  the rate of the time-stamp counter over 200 ms of
//                  sleep (x86-64 only): the CPU's nominal clock, which
//                  the effective one exceeds when the CPU boosts
//   spawn_ms       a program started and waited for, as the harness
//                  starts each timed run: this one, which exits at once
//                  when its only argument is --exit
// Each is the least of 5 rounds, taken with the monotonic clock, so that
// an interruption in one round does not count.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#if defined(__x86_64__) && defined(__GNUC__)
#include <x86intrin.h>
#define CLOCK_CHAIN 1
#elif defined(__aarch64__) && defined(__GNUC__)
#define CLOCK_CHAIN 1
#endif

static double now_ns()
{
	timespec t;
	clock_gettime(CLOCK_MONOTONIC, &t);
	return double(t.tv_sec) * 1e9 + double(t.tv_nsec);
}

[[noreturn]] static void fail(const char *what)
{
	fprintf(stderr, "bench_costs: %s: %s\n", what, strerror(errno));
	exit(1);
}

static const int calls = 20000;
static const size_t page = 4096, pages = 16384; // 64 MiB
static const size_t words = (256u << 20) / sizeof(uint64_t);
static const long add_rounds = 20000000, adds_a_round = 16;
static int scratch = -1;
static uint64_t *data;
static volatile uint64_t sink;

static void null_calls()
{
	for (int i = 0; i < calls; i++)
		(void)getppid();
}

static void failed_ioctls()
{
	termios t;
	for (int i = 0; i < calls; i++)
		(void)ioctl(scratch, TCGETS, &t);
}

static void one_byte_writes()
{
	for (int i = 0; i < calls; i++)
		if (write(scratch, "x", 1) != 1)
			fail("write");
	if (ftruncate(scratch, 0) != 0 || lseek(scratch, 0, SEEK_SET) != 0)
		fail("ftruncate");
}

static void page_touches()
{
	void *m = mmap(nullptr, page * pages, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
	if (m == MAP_FAILED)
		fail("mmap");
	for (size_t i = 0; i < pages; i++)
		static_cast<volatile char *>(m)[i * page] = 1;
	munmap(m, page * pages);
}

static void streaming_read()
{
	uint64_t a = 0, b = 0, c = 0, d = 0;
	for (size_t i = 0; i < words; i += 4) {
		a += data[i];
		b += data[i + 1];
		c += data[i + 2];
		d += data[i + 3];
	}
	sink = a + b + c + d;
}

static void dependent_adds()
{
	uint64_t x = sink, step = sink | 1;
#if defined(__x86_64__) && defined(__GNUC__)
	for (long i = 0; i < add_rounds; i++)
		asm volatile("add %1, %0\n\tadd %1, %0\n\tadd %1, %0\n\tadd %1, %0\n\t"
		             "add %1, %0\n\tadd %1, %0\n\tadd %1, %0\n\tadd %1, %0\n\t"
		             "add %1, %0\n\tadd %1, %0\n\tadd %1, %0\n\tadd %1, %0\n\t"
		             "add %1, %0\n\tadd %1, %0\n\tadd %1, %0\n\tadd %1, %0"
		             : "+r"(x)
		             : "r"(step));
#elif defined(__aarch64__) && defined(__GNUC__)
	for (long i = 0; i < add_rounds; i++)
		asm volatile("add %0, %0, %1\n\tadd %0, %0, %1\n\tadd %0, %0, %1\n\tadd %0, %0, %1\n\t"
		             "add %0, %0, %1\n\tadd %0, %0, %1\n\tadd %0, %0, %1\n\tadd %0, %0, %1\n\t"
		             "add %0, %0, %1\n\tadd %0, %0, %1\n\tadd %0, %0, %1\n\tadd %0, %0, %1\n\t"
		             "add %0, %0, %1\n\tadd %0, %0, %1\n\tadd %0, %0, %1\n\tadd %0, %0, %1"
		             : "+r"(x)
		             : "r"(step));
#endif
	sink = x;
}

extern char **environ;
static const int spawns = 20;

static void started_programs()
{
	char *args[] = {const_cast<char *>("bench_costs"), const_cast<char *>("--exit"), nullptr};
	for (int i = 0; i < spawns; i++) {
		pid_t pid;
		int status;
		if ((errno = posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, args, environ)) != 0)
			fail("posix_spawn");
		if (waitpid(pid, &status, 0) != pid)
			fail("waitpid");
	}
}

#if defined(__x86_64__) && defined(__GNUC__)
static const long mul_rounds = 5000000, muls_a_round = 16, mul_cycles = 3;

static void dependent_multiplies()
{
	uint64_t x = sink, factor = sink | 1;
	for (long i = 0; i < mul_rounds; i++)
		asm volatile("imul %1, %0\n\timul %1, %0\n\timul %1, %0\n\timul %1, %0\n\t"
		             "imul %1, %0\n\timul %1, %0\n\timul %1, %0\n\timul %1, %0\n\t"
		             "imul %1, %0\n\timul %1, %0\n\timul %1, %0\n\timul %1, %0\n\t"
		             "imul %1, %0\n\timul %1, %0\n\timul %1, %0\n\timul %1, %0"
		             : "+r"(x)
		             : "r"(factor));
	sink = x;
}
#endif

// The highest "cpu MHz" of /proc/cpuinfo in GHz; 0 where it has none.
static double cpuinfo_ghz()
{
	FILE *f = fopen("/proc/cpuinfo", "r");
	if (!f)
		return 0;
	char line[256];
	double best = 0, mhz;
	while (fgets(line, sizeof line, f))
		if (sscanf(line, "cpu MHz : %lf", &mhz) == 1 && mhz > best)
			best = mhz;
	fclose(f);
	return best / 1000;
}

#if defined(__x86_64__) && defined(__GNUC__)
// Time-stamp counter ticks a nanosecond over a sleep of 200 ms.
static double tsc_ghz()
{
	timespec pause = {0, 200000000};
	double start = now_ns();
	uint64_t ticks = __rdtsc();
	nanosleep(&pause, nullptr);
	ticks = __rdtsc() - ticks;
	return double(ticks) / (now_ns() - start);
}
#endif

// The least over 5 rounds of work's time divided by per.
static double least(void (*work)(), double per)
{
	double best = 0;
	for (int round = 0; round < 5; round++) {
		double start = now_ns();
		work();
		double took = (now_ns() - start) / per;
		if (round == 0 || took < best)
			best = took;
	}
	return best;
}

int main(int argc, char **argv)
{
	if (argc == 2 && strcmp(argv[1], "--exit") == 0)
		return 0;
	if (argc != 2) {
		fprintf(stderr, "usage: bench_costs SCRATCH\n");
		return 2;
	}
	if ((scratch = open(argv[1], O_RDWR | O_CREAT | O_TRUNC, 0600)) < 0)
		fail(argv[1]);
	unlink(argv[1]);
	if (!(data = static_cast<uint64_t *>(malloc(words * sizeof(uint64_t)))))
		fail("malloc");
	for (size_t i = 0; i < words; i++)
		data[i] = i;
	printf("syscall_ns %.0f ns\n", least(null_calls, calls));
	printf("ioctl_fail_ns %.0f ns\n", least(failed_ioctls, calls));
	printf("write_1_ns %.0f ns\n", least(one_byte_writes, calls));
	printf("page_touch_ns %.0f ns\n", least(page_touches, pages));
	printf("memory_gbs %.1f GB/s\n", 1 / least(streaming_read, double(words * sizeof(uint64_t))));
	printf("spawn_ms %.2f ms\n", least(started_programs, spawns) / 1e6);
#ifdef CLOCK_CHAIN
	printf("clock_ghz %.2f GHz\n", 1 / least(dependent_adds, double(add_rounds * adds_a_round)));
#else
	printf("clock_ghz unknown GHz\n");
#endif
	double busy_cpuinfo_ghz = cpuinfo_ghz();
	if (busy_cpuinfo_ghz > 0)
		printf("clock_cpuinfo_ghz %.2f GHz\n", busy_cpuinfo_ghz);
	else
		printf("clock_cpuinfo_ghz unknown GHz\n");
#if defined(__x86_64__) && defined(__GNUC__)
	printf("clock_mul_ghz %.2f GHz\n",
	       double(mul_cycles) / least(dependent_multiplies, double(mul_rounds * muls_a_round)));
	printf("clock_tsc_ghz %.2f GHz\n", tsc_ghz());
#else
	printf("clock_mul_ghz unknown GHz\n");
	printf("clock_tsc_ghz unknown GHz\n");
#endif
	return 0;
}
