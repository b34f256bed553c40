// carry_over(buf, p, end): for the rungs that read blocks, moves the bytes
// from p to end, the start of a token that may go on in the next block, to
// buf, less the leading zeros after its sign but the last, so that a valid
// token of any length keeps at most 21 bytes; returns how many buf holds.
#ifndef CARRY_OVER_H
#define CARRY_OVER_H
#include <cstddef>
#include <cstring>

static size_t carry_over(char *buf, const char *p, const char *end)
{
	size_t kept = 0;
	if (p < end && (*p == '-' || *p == '+'))
		buf[kept++] = *p++;
	while (end - p > 1 && p[0] == '0' && p[1] == '0')
		p++;
	std::memmove(buf + kept, p, size_t(end - p));
	return kept + size_t(end - p);
}
#endif
