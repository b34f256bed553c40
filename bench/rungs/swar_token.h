// A token parsed eight digits at a time as one 64-bit word, found and
// combined with a few SWAR (SIMD within a register) operations instead of
// one multiply-add per digit: next_value(p, end) for the rungs that parse
// so (swar_read, and simd_read where the CPU has no AVX2). Input is taken to
// be well formed: signed decimal tokens separated by whitespace.
#include "carry_over.h"
#include <cstddef>
#include <cstdint>

static const uint64_t ones = 0x0101010101010101;
static const uint64_t powers[9] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};

// Eight bytes as one word, the first byte lowest whatever the machine's
// byte order; compilers make this a single load.
static uint64_t load8(const char *p)
{
	uint64_t w = 0;
	for (int i = 0; i < 8; i++)
		w |= uint64_t((unsigned char)p[i]) << (8 * i);
	return w;
}

// The index of the lowest byte whose top bit is set in a nonzero word that
// has no other bits set: GCC and Clang count trailing zeros in one
// instruction; elsewhere the bytes below that one are counted by a multiply.
static int first_marked_byte(uint64_t marks)
{
#if defined(__GNUC__)
	return __builtin_ctzll(marks) / 8;
#else
	uint64_t below = ((marks & (0 - marks)) >> 7) - 1;
	return int(((below & ones) * ones) >> 56);
#endif
}

// How many of the word's bytes, from the first, are digits. Bytes below
// '0' borrow and bytes above '9' carry into their top bit; a borrow or carry
// can only spill into bytes after the first non-digit, which are not looked at.
static int leading_digits(uint64_t w)
{
	uint64_t stop = ((w - '0' * ones) | (w + (0x7f - '9') * ones)) & 0x80 * ones;
	return stop ? first_marked_byte(stop) : 8;
}

// The value of the word's first k digits (1 <= k <= 8). Shifted so that
// the digits end at the top byte, the word holds an eight-digit number with
// leading zeros; pairs, then quadruples, then the eight are combined.
static uint64_t digits_value(uint64_t w, int k)
{
	uint64_t d = (w - '0' * ones) << (8 * (8 - k));
	d = d * 10 + (d >> 8); // bytes 0, 2, 4 and 6 hold two-digit numbers
	const uint64_t mask = 0x000000ff000000ff;
	return ((d & mask) * (100 + (1000000ull << 32)) + ((d >> 16) & mask) * (1 + (10000ull << 32))) >> 32;
}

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
	while (end - p >= 8) {
		uint64_t w = load8(p);
		int k = leading_digits(w);
		if (k == 0)
			break;
		value = value * powers[k] + digits_value(w, k);
		p += k;
		if (k < 8)
			break;
	}
	if (end - p < 8) // the last few bytes of the file, one at a time
		for (; p < end && unsigned(*p - '0') < 10; p++)
			value = value * 10 + unsigned(*p - '0');
	return negative ? 0 - value : value;
}
