// bench_parse: what simd_memory's parse costs with nothing read: the sum of
// a summation input's values parsed from a buffer already in memory, timed
// within the process, so that neither reading the file nor start-up is in
// it. What read_whole pays is left out by construction, where the rungs'
// runs can only subtract it.
//
// usage: bench_parse INPUT
//
// Prints one line "NAME VALUE UNIT" for each of:
//   parse_code            the parse timed: avx2 (64 bytes at a time), or
//                         swar (8 digits at a time) where the CPU has no
//                         AVX2
//   parse_bytes           the size of INPUT
//   parse_cache_ns_byte   the parse of 64 KiB of INPUT's values (its first
//                         whole tokens), parsed over and over, so that its
//                         bytes come from the core's cache
//   parse_memory_ns_byte  the parse of the whole of INPUT, whose bytes come
//                         from memory when it is much larger than the last
//                         level of cache (a summation input of 10^7 values
//                         takes 35 to 340 MB)
// Each is the least of 5 rounds, taken with the monotonic clock. Multiplied
// by the stamp's clock_ghz they are cycles a byte.
#include "../rungs/simd_sum.h"
#include "../rungs/whole_file.h"
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace {

double now_ns()
{
	timespec t;
	clock_gettime(CLOCK_MONOTONIC, &t);
	return double(t.tv_sec) * 1e9 + double(t.tv_nsec);
}

volatile uint64_t sink;

// The least over 5 rounds of the time a pass of take over [p, end) takes,
// passes times, in ns a byte.
double least(take_values take, const char *p, const char *end, long passes)
{
	double best = 0;
	for (int round = 0; round < 5; round++) {
		double start = now_ns();
		for (long i = 0; i < passes; i++) {
			int64_t left = INT64_MAX;
			uint64_t sum = 0;
			take(p, end, true, left, sum);
			sink = sum;
		}
		double took = (now_ns() - start) / double(passes) / double(end - p);
		if (round == 0 || took < best)
			best = took;
	}
	return best;
}

} // namespace

int main(int argc, char **argv)
{
	if (argc != 2) {
		fprintf(stderr, "usage: bench_parse INPUT\n");
		return 2;
	}
	int fd = open(argv[1], O_RDONLY);
	size_t size = 0;
	const char *whole = fd < 0 ? nullptr : whole_file(fd, margin, size);
	if (!whole || close(fd) != 0) {
		fprintf(stderr, "bench_parse: %s cannot be read\n", argv[1]);
		return 1;
	}
	take_values values = sum_words;
	const char *code = "swar";
#ifdef SIMD_AVX2
	if (has_avx2_code()) {
		values = sum_chunks;
		code = "avx2";
	}
#endif
	// The values start after the count.
	const char *end = whole + size;
	int64_t one = 1;
	const char *p = take_words(whole, end, true, one, [](uint64_t) {});

	// 64 KiB of whole tokens, between margins of blanks as whole_file puts
	// them, for the parse in cache.
	const size_t slice = 64 << 10;
	size_t cut = size_t(end - p) < slice ? size_t(end - p) : slice;
	while (cut > 0 && (unsigned char)p[cut - 1] > ' ')
		cut--;
	if (cut == 0) {
		fprintf(stderr, "bench_parse: %s has no values to parse\n", argv[1]);
		return 1;
	}
	std::vector<char> cached(margin + cut + margin, ' ');
	std::copy(p, p + cut, cached.begin() + margin);
	const char *from = cached.data() + margin;

	printf("parse_code %s -\n", code);
	printf("parse_bytes %zu B\n", size);
	long passes = long((256u << 20) / cut); // 256 MiB parsed in a round, 4096 passes at most
	printf("parse_cache_ns_byte %.4f ns\n", least(values, from, from + cut, passes < 4096 ? passes : 4096));
	printf("parse_memory_ns_byte %.4f ns\n", least(values, p, end, 1));
	std::free(const_cast<char *>(whole) - margin);
	return 0;
}
