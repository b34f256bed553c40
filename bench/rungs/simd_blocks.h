// The loop of the rungs that read the file in 1 MiB blocks and parse each
// 64 bytes at a time where the processor can (simd_read, simd_values):
// run_blocks(name, words, chunks) reads totlin.in, takes the count as the
// first token, gives the values to chunks (or, where that is null, to
// words), and prints the sum they make to totlin.out. Both return where
// the next block's parse must start: end, or the start of a token that may
// go on past end when this is not the last block. The last bytes of a
// block are moved to the front and parsed with the next block, without the
// leading zeros after a token's sign, so that a token of any length fits.
// The data sits between margins of blanks, as the vector code reads up to
// 32 bytes before a token and up to 63 past the end.
#ifndef SIMD_BLOCKS_H
#define SIMD_BLOCKS_H
#include "swar_token.h"
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

using take_values = const char *(*)(const char *p, const char *end, bool last, int64_t &left, uint64_t &sum);

// Gives take each value of the tokens from p on, at most left of them
// (left > 0, counted down), parsed one at a time as swar_read does.
template <class Take>
static inline const char *take_words(const char *p, const char *end, bool last, int64_t &left, Take take)
{
	int64_t to_go = left;
	while (to_go > 0) {
		while (p < end && (unsigned char)*p <= ' ')
			p++;
		const char *token = p;
		uint64_t value = next_value(p, end);
		if (p == end && !last) { // the token may go on in the next block
			p = token;
			break;
		}
		if (token == end)
			break;
		take(value);
		to_go--;
	}
	left = to_go;
	return p;
}

static const size_t margin = 64;

static inline int run_blocks(const char *name, take_values words, take_values chunks)
{
	static char space[margin + (1 << 20) + margin];
	int fd = open("totlin.in", O_RDONLY);
	if (fd < 0 || !freopen("totlin.out", "w", stdout))
		return 1;
	take_values values = chunks ? chunks : words;
	char *const buf = space + margin;
	const size_t size = sizeof space - 2 * margin;
	memset(space, ' ', margin);
	bool counted = false;
	int64_t left = 0;
	uint64_t sum = 0;
	size_t kept = 0;
	for (bool last = false; !last && (!counted || left > 0);) {
		if (kept == size) {
			fprintf(stderr, "%s: a token fills the whole buffer: not a number in range\n", name);
			return 1;
		}
		ssize_t got = read(fd, buf + kept, size - kept);
		if (got < 0)
			return 1;
		last = got == 0;
		char *end = buf + kept + got;
		memset(end, ' ', margin);
		const char *p = buf;
		if (!counted) {
			int64_t one = 1;
			p = take_words(p, end, last, one, [&](uint64_t count) { left = int64_t(count); });
			counted = one == 0;
		}
		if (counted && left > 0)
			p = values(p, end, last, left, sum);
		kept = carry_over(buf, p, end);
	}
	close(fd);
	printf("%lld\n", (long long)sum);
	return 0;
}
#endif
