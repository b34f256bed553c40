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
//   clock_ghz      the effective clock: a chain of dependent adds, one a
//                  cycle (x86-64 only; elsewhere the line says "unknown")
// Each is the least of 5 rounds, taken with the monotonic clock, so that
// an interruption in one round does not count.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <termios.h>
#include <unistd.h>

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
	uint64_t x = sink;
#if defined(__x86_64__) && defined(__GNUC__)
	for (long i = 0; i < add_rounds; i++)
		asm volatile("add $1, %0\n\tadd $1, %0\n\tadd $1, %0\n\tadd $1, %0\n\t"
		             "add $1, %0\n\tadd $1, %0\n\tadd $1, %0\n\tadd $1, %0\n\t"
		             "add $1, %0\n\tadd $1, %0\n\tadd $1, %0\n\tadd $1, %0\n\t"
		             "add $1, %0\n\tadd $1, %0\n\tadd $1, %0\n\tadd $1, %0"
		             : "+r"(x));
#endif
	sink = x;
}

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
#if defined(__x86_64__) && defined(__GNUC__)
	printf("clock_ghz %.2f GHz\n", 1 / least(dependent_adds, double(add_rounds * adds_a_round)));
#else
	printf("clock_ghz unknown GHz\n");
#endif
	return 0;
}
