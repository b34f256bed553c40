// parse_fread: parse_read with one change: the 1 MiB buffer is filled by
// fread(3) on stdin instead of read(2), so each block passes through the C
// library's buffered input, which may copy it through stdin's own buffer or
// hand so large a request straight to read(2). Input is taken to be well
// formed: signed decimal tokens separated by whitespace.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

char buf[1 << 20];

} // namespace

int main()
{
	if (!freopen("totlin.in", "rb", stdin))
		return 1;

	// A token may straddle two buffers, so the parser's state lives
	// outside the read loop: the value so far, its sign, whether a token
	// is open, and whether the count has been read.
	uint64_t sum = 0, value = 0;
	bool negative = false, in_token = false, have_count = false;
	int64_t count = 0, seen = 0;
	bool done = false;
	size_t got;
	while (!done && (got = fread(buf, 1, sizeof buf, stdin)) > 0) {
		for (const char *p = buf, *end = buf + got; p < end; p++) {
			unsigned char c = (unsigned char)*p;
			unsigned digit = unsigned(c) - '0';
			if (digit < 10) {
				value = value * 10 + digit;
				in_token = true;
			} else if (c == '-' || c == '+') {
				negative = c == '-';
				in_token = true;
			} else if (in_token) {
				uint64_t v = negative ? 0 - value : value;
				if (!have_count) {
					count = int64_t(v);
					have_count = true;
				} else {
					sum += v;
					seen++;
				}
				value = 0;
				negative = false;
				in_token = false;
				if (have_count && seen >= count) {
					done = true;
					break;
				}
			}
		}
	}
	if (in_token && have_count && seen < count)
		sum += negative ? 0 - value : value;

	// Signed decimal by hand.
	char out[24], *q = out + sizeof out;
	*--q = '\n';
	bool neg = int64_t(sum) < 0;
	uint64_t mag = neg ? 0 - sum : sum;
	do
		*--q = char('0' + mag % 10);
	while (mag /= 10);
	if (neg)
		*--q = '-';
	int ofd = open("totlin.out", O_WRONLY | O_CREAT | O_TRUNC, 0644);
	if (ofd < 0)
		return 1;
	ssize_t len = out + sizeof out - q;
	if (write(ofd, q, size_t(len)) != len)
		return 1;
	return close(ofd) == 0 ? 0 : 1;
}
