// from_chars_read: the summation job with std::from_chars, the standard
// library's integer parse that neither allocates nor looks at the locale.
// The file is read in 1 MiB blocks with read(2); the last few bytes of a
// block, which may hold the start of a token, are moved to the front and
// parsed with the next block. Input is taken to be well formed.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

static char buf[1 << 20];

static bool is_space(char c)
{
	return c == ' ' || c == '\n' || c == '\t' || c == '\r';
}

int main()
{
	int fd = open("totlin.in", O_RDONLY);
	if (fd < 0 || !freopen("totlin.out", "w", stdout))
		return 1;
	const std::ptrdiff_t longest = 24; // a token is at most 20 characters
	int64_t count = -1, seen = 0;
	uint64_t sum = 0;
	size_t kept = 0;
	for (bool last = false; !last && seen != count;) {
		ssize_t got = read(fd, buf + kept, sizeof buf - kept);
		if (got < 0)
			return 1;
		last = got == 0;
		const char *p = buf, *end = buf + kept + got;
		while (seen != count) {
			while (p < end && is_space(*p))
				p++;
			if (p == end || (end - p < longest && !last))
				break;
			int64_t value;
			auto parsed = std::from_chars(p, end, value);
			if (parsed.ec != std::errc())
				return 1;
			p = parsed.ptr;
			if (count < 0)
				count = value;
			else {
				sum += uint64_t(value);
				seen++;
			}
		}
		kept = size_t(end - p);
		memmove(buf, p, kept);
	}
	close(fd);
	printf("%lld\n", (long long)sum);
	return 0;
}
