// from_chars_mmap: the summation job with std::from_chars over the whole
// file mapped into memory with mmap: no copy into a buffer of the rung's
// own and no token cut by a buffer's end. from_chars neither allocates nor
// looks at the locale, and it checks the range: a value that does not fit
// is an error.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

static bool is_space(char c)
{
	return c == ' ' || c == '\n' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

int main()
{
	int fd = open("totlin.in", O_RDONLY);
	struct stat st;
	if (fd < 0 || fstat(fd, &st) != 0 || st.st_size == 0 || !std::freopen("totlin.out", "w", stdout))
		return 1;
	size_t size = size_t(st.st_size);
	void *map = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
	if (map == MAP_FAILED)
		return 1;
	const char *p = static_cast<const char *>(map), *end = p + size;
	int64_t count = -1, seen = 0; // a count below 0: not read yet
	uint64_t sum = 0;
	while (seen != count) {
		while (p < end && is_space(*p))
			p++;
		if (p == end)
			break;
		if (end - p > 1 && *p == '+' && p[1] >= '0' && p[1] <= '9')
			p++; // from_chars takes no plus sign
		int64_t value = 0;
		auto parsed = std::from_chars(p, end, value);
		if (parsed.ec != std::errc())
			return 1;
		p = parsed.ptr;
		if (count < 0) // a negative count asks for no value
			count = value < 0 ? 0 : value;
		else {
			sum += uint64_t(value);
			seen++;
		}
	}
	std::printf("%lld\n", (long long)sum);
	return 0;
}
