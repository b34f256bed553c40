// parse_mmap: the summation job with the digits parsed by hand over the
// whole file mapped into memory: no copy into a buffer and no token cut by
// a buffer's end. Input is taken to be well formed: signed decimal tokens
// separated by whitespace.
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

// The token at p as a signed 64-bit value, wrapping like the sum it goes
// into; p is left after it.
static uint64_t next_value(const char *&p, const char *end)
{
	while (p < end && (unsigned char)*p <= ' ')
		p++;
	bool negative = p < end && *p == '-';
	if (p < end && (*p == '-' || *p == '+'))
		p++;
	uint64_t value = 0;
	for (; p < end && unsigned(*p - '0') < 10; p++)
		value = value * 10 + unsigned(*p - '0');
	return negative ? 0 - value : value;
}

int main()
{
	int fd = open("totlin.in", O_RDONLY);
	struct stat st;
	if (fd < 0 || fstat(fd, &st) != 0 || st.st_size == 0 || !freopen("totlin.out", "w", stdout))
		return 1;
	size_t size = size_t(st.st_size);
	void *map = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
	if (map == MAP_FAILED)
		return 1;
	const char *p = static_cast<const char *>(map), *end = p + size;
	int64_t count = int64_t(next_value(p, end));
	uint64_t sum = 0;
	for (int64_t i = 0; i < count; i++)
		sum += next_value(p, end);
	printf("%lld\n", (long long)sum);
	return 0;
}
