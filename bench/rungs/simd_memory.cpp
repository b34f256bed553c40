// simd_memory: simd_read with one change: the whole file is read into
// memory first (whole_file.h) and then parsed in one pass, where simd_read
// parses each 1 MiB block as it comes. read_whole reads the file the same
// way and parses nothing, so that the difference between the two is the
// parse of a buffer already in memory. Without AVX2 it parses as
// swar_read does.
#include "simd_sum.h"
#include "whole_file.h"

int main()
{
	int fd = open("totlin.in", O_RDONLY);
	size_t size = 0;
	const char *p = fd < 0 ? nullptr : whole_file(fd, margin, size);
	if (!p || close(fd) != 0 || !freopen("totlin.out", "w", stdout))
		return 1;
	take_values values = sum_words;
#ifdef SIMD_AVX2
	if (has_avx2_code())
		values = sum_chunks;
#endif
	const char *end = p + size;
	int64_t one = 1, left = 0;
	uint64_t sum = 0;
	p = take_words(p, end, true, one, [&](uint64_t count) { left = int64_t(count); });
	if (one == 0 && left > 0)
		values(p, end, true, left, sum);
	printf("%lld\n", (long long)sum);
	return 0;
}
