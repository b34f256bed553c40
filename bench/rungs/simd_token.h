// The AVX2 parts of the rungs that find and parse tokens 64 bytes at a
// time (simd_read, simd_values): where tokens end, and a token as 16
// numbers of two digits. SIMD_AVX2 is defined where they can be built: an
// x86 processor and a compiler with GCC's x86 intrinsics. The functions
// are compiled for AVX2, BMI1, LZCNT and POPCNT alone (AVX2_CODE), so the
// rungs build without -mavx2, and run them only where has_avx2_code() says
// the processor has those instructions.
#ifndef SIMD_TOKEN_H
#define SIMD_TOKEN_H
#include <cstddef>
#include <cstdint>

#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
#include <cpuid.h>
#include <immintrin.h>
#define SIMD_AVX2 1
#endif

#ifdef SIMD_AVX2
#define AVX2_CODE __attribute__((target("avx2,bmi,lzcnt,popcnt")))

// Two rows of 64 bytes: 32 zeros then 32 ones, and 32 zeros then 32 minus
// ones. The 32 bytes from byte n of a row, given to a sign instruction
// (vpsignb) with a vector, keep its last n bytes, as they are or negated,
// and clear the rest.
struct Signs {
	signed char bytes[128];
};
static constexpr Signs make_signs()
{
	Signs s{};
	for (int i = 32; i < 64; i++) {
		s.bytes[i] = 1;
		s.bytes[64 + i] = -1;
	}
	return s;
}
static constexpr Signs signs = make_signs();

// For the byte before a token's digits, a sign or a blank, the row of
// signs to take: the minus ones for '-', the ones for any other.
struct Rows {
	const signed char *of[256];
};
static constexpr Rows make_rows()
{
	Rows r{};
	for (const signed char *&row : r.of)
		row = signs.bytes;
	r.of[size_t('-')] = signs.bytes + 64;
	return r;
}
static constexpr Rows rows = make_rows();

// Whether the processor runs AVX2_CODE. lzcnt, which GCC's and Clang's
// __builtin_cpu_supports do not name alike, is asked of CPUID itself: bit 5
// of ECX in leaf 0x80000001.
static bool has_avx2_code()
{
	unsigned eax, ebx, ecx, edx;
	bool lzcnt = __get_cpuid(0x80000001, &eax, &ebx, &ecx, &edx) && (ecx & bit_LZCNT);
	return lzcnt && __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") &&
	       __builtin_cpu_supports("popcnt");
}

// The index of the lowest set bit, 64 if none is.
AVX2_CODE static size_t lowest_bit(uint64_t x)
{
#if defined(__x86_64__)
	return size_t(_tzcnt_u64(x));
#else
	return uint32_t(x) ? _tzcnt_u32(uint32_t(x)) : 32 + _tzcnt_u32(uint32_t(x >> 32));
#endif
}

// The count of zeros above the highest set bit, 32 if none is.
AVX2_CODE static size_t leading_zeros(uint32_t x)
{
#if defined(__x86_64__)
	return size_t(_lzcnt_u64(x)) - 32; // a result already 64 bits wide
#else
	return _lzcnt_u32(x);
#endif
}

// The token that ends just before e as 16 numbers of two digits, 16 bits
// each: its digits at the end of 32 bytes, zeros before them, and all
// negated if it has a minus sign. The 32 bytes before e are read: the
// token, and before it a blank and whatever came earlier; for a token of
// over 31 digits, whose first ones can only be leading zeros, the bytes
// back to its sign or the blank before it.
AVX2_CODE __attribute__((always_inline)) static inline __m256i token_pairs(const char *e)
{
	// Less '0', digits are 0 to 9 and blanks and signs below 0: the top
	// bits mark the bytes that are not digits.
	__m256i digits = _mm256_sub_epi8(_mm256_loadu_si256((const __m256i *)(e - 32)), _mm256_set1_epi8('0'));
	size_t n = leading_zeros(uint32_t(_mm256_movemask_epi8(digits))); // the digits at the end
	const char *before = e - 1 - std::ptrdiff_t(n);
	while (__builtin_expect(n == 32, 0) && unsigned((unsigned char)*before - '0') < 10)
		before--; // a token of over 31 digits, whose sign lies further back
	const signed char *row = rows.of[(unsigned char)*before];
	digits = _mm256_sign_epi8(digits, _mm256_loadu_si256((const __m256i *)(row + n)));
	// Each pair of bytes, the first weighted by 10.
	return _mm256_maddubs_epi16(_mm256_set1_epi16(10 + (1 << 8)), digits);
}

// Bits for the 64 bytes at c: set for the blank after each token, the
// first byte not above ' ' after one that is. carry is 1 if the byte before
// c is part of a token, and is set for the next 64 bytes.
AVX2_CODE static uint64_t token_ends(const char *c, uint64_t &carry)
{
	const __m256i blank = _mm256_set1_epi8(' ');
	const __m256i low = _mm256_cmpgt_epi8(_mm256_loadu_si256((const __m256i *)c), blank);
	const __m256i high = _mm256_cmpgt_epi8(_mm256_loadu_si256((const __m256i *)(c + 32)), blank);
	uint64_t solid = uint64_t(uint32_t(_mm256_movemask_epi8(high))) << 32 | uint32_t(_mm256_movemask_epi8(low));
	uint64_t ends = ~solid & (solid << 1 | carry);
	carry = solid >> 63;
	return ends;
}

// Where the next block's parse starts once the chunks before c are done:
// c, or, when carry says a token runs on past it, that token's start,
// which follows a blank.
static const char *resume_at(const char *c, uint64_t carry)
{
	if (carry)
		while ((unsigned char)c[-1] > ' ')
			c--;
	return c;
}
#endif
#endif
