// simd_read: the summation job with the file read in 1 MiB blocks with
// read(2), as in swar_read, and parsed 64 bytes at a time with AVX2 vector
// instructions. Compares and byte masks (movemask) of each 64 bytes mark
// the blank that follows each token. From each mark the 32 bytes before it
// are loaded: less '0', the top bits of their bytes (another movemask)
// and a count of leading zeros give the digits at the end; a sign
// instruction (vpsignb) with a row of a small table keeps those digits,
// negated after a minus sign, and clears the rest; and one multiply-add
// (maddubs) joins them into 16 numbers of two digits. Those are summed in
// 16-bit lanes over 8 chunks of 64 bytes, joined into numbers of four
// digits by a second multiply-add (madd), and summed in 64-bit lanes; at
// the end each lane is weighted by its power of ten. Three tokens a chunk,
// the usual count with full-range values, are read without a loop.
//
// It needs an x86 processor with AVX2 (the 256-bit integer compares,
// movemask, vpsignb, maddubs, madd and sign extension), BMI1 (tzcnt,
// blsr), LZCNT and POPCNT, found at run time; the functions that use them
// are compiled for those instructions alone, so the file builds without
// -mavx2. Without them, or built for another processor or by a compiler
// without GCC's x86 intrinsics, it parses as swar_read does, eight digits
// at a time in a 64-bit word (swar_token.h). The last bytes of a block,
// which may hold the start of a token, are moved to the front and parsed
// with the next block, without the leading zeros after its sign, so that a
// token of any length fits. Input is taken to be well formed: signed
// decimal tokens separated by whitespace, of at most 19 digits after any
// leading zeros.
#include "swar_token.h"
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
#include <cpuid.h>
#include <immintrin.h>
#define SIMD_READ_AVX2 1
#endif

// Adds to sum the values of the tokens from p on, at most left of them
// (left > 0, counted down), one token at a time. It returns where the next
// block's parse must start: end, or the start of a token that may go on
// past end when this is not the last block.
static const char *sum_words(const char *p, const char *end, bool last, int64_t &left, uint64_t &sum)
{
	uint64_t total = sum;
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
		total += value;
		to_go--;
	}
	sum = total;
	left = to_go;
	return p;
}

#ifdef SIMD_READ_AVX2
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

// Where a chunk has fewer than three tokens the missing ones are read
// from the end of this: no digits, so the value 0.
static const char no_token[64] = {};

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

// The sums of the 8 numbers of four digits in a token's 32 bytes, of all
// tokens so far, 64 bits each: bytes 0-15 in low, 16-31 in high.
struct Sums {
	__m256i low, high;
};

// Adds sums of token_pairs to sums: pairs of them, the first weighted by
// 100, make the numbers of four digits.
AVX2_CODE static void add_pairs(Sums &sums, __m256i pairs)
{
	const __m256i fours = _mm256_madd_epi16(pairs, _mm256_set1_epi32(100 + (1 << 16)));
	sums.low = _mm256_add_epi64(sums.low, _mm256_cvtepi32_epi64(_mm256_castsi256_si128(fours)));
	sums.high = _mm256_add_epi64(sums.high, _mm256_cvtepi32_epi64(_mm256_extracti128_si256(fours, 1)));
}

// What the sums add up to, modulo 2^64: each number of four digits
// weighted by its place in a token's 32 bytes.
AVX2_CODE static uint64_t total_of(const Sums &sums)
{
	uint64_t fours[8];
	_mm256_storeu_si256((__m256i *)fours, sums.low);
	_mm256_storeu_si256((__m256i *)(fours + 4), sums.high);
	uint64_t total = 0;
	for (int i = 0; i < 8; i++)
		total = total * 10000 + fours[i]; // wraps past 10^20
	return total;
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

// sum_words's work, in chunks of 64 bytes taken from p on, which is a
// blank or the start of a token; the last chunk may reach 63 bytes past
// end, which must hold blanks.
AVX2_CODE static const char *sum_chunks(const char *p, const char *end, bool last, int64_t &left, uint64_t &sum)
{
	const __m256i none = _mm256_setzero_si256();
	Sums sums = {none, none};
	int64_t to_go = left;
	uint64_t carry = 0; // 1 if the byte before the chunk is part of a token
	size_t chunks = size_t(end - p) / 64 + (last ? 1 : 0);
	const char *c = p;
	while (chunks > 0 && to_go > 0) {
		// The 16-bit sums of token_pairs over at most 8 chunks, which cannot
		// overflow: a chunk ends at most 32 tokens, each adding at most 99.
		__m256i pairs = none;
		if (to_go > 8 * 32) { // more than 8 chunks can hold
			size_t run = chunks < 8 ? chunks : 8;
			chunks -= run;
			for (; run > 0; run--, c += 64) {
				uint64_t ends = token_ends(c, carry);
				to_go -= int64_t(__builtin_popcountll(ends));
				// Three tokens, the usual count, read without a loop.
				const char *first = (ends ? c : no_token) + lowest_bit(ends);
				ends &= ends - 1;
				const char *second = (ends ? c : no_token) + lowest_bit(ends);
				ends &= ends - 1;
				const char *third = (ends ? c : no_token) + lowest_bit(ends);
				ends &= ends - 1;
				pairs = _mm256_add_epi16(pairs, token_pairs(first));
				pairs = _mm256_add_epi16(pairs, token_pairs(second));
				pairs = _mm256_add_epi16(pairs, token_pairs(third));
				for (; ends; ends &= ends - 1)
					pairs = _mm256_add_epi16(pairs, token_pairs(c + lowest_bit(ends)));
			}
		} else { // one chunk, counting each token
			uint64_t ends = token_ends(c, carry);
			for (; ends && to_go > 0; ends &= ends - 1, to_go--)
				pairs = _mm256_add_epi16(pairs, token_pairs(c + lowest_bit(ends)));
			chunks--;
			c += 64;
		}
		add_pairs(sums, pairs);
	}
	sum += total_of(sums);
	left = to_go;
	if (last || to_go == 0)
		return end;
	if (carry) // a token runs on past the chunks: it starts after a blank
		while ((unsigned char)c[-1] > ' ')
			c--;
	return c;
}
#endif

// The data sits between margins of blanks: sum_chunks reads up to 32 bytes
// before a token and up to 63 past the end.
static const size_t margin = 64;
static char space[margin + (1 << 20) + margin];

int main()
{
	int fd = open("totlin.in", O_RDONLY);
	if (fd < 0 || !freopen("totlin.out", "w", stdout))
		return 1;
	const char *(*sum_values)(const char *, const char *, bool, int64_t &, uint64_t &) = sum_words;
#ifdef SIMD_READ_AVX2
	if (has_avx2_code())
		sum_values = sum_chunks;
#endif
	char *const buf = space + margin;
	const size_t size = sizeof space - 2 * margin;
	memset(space, ' ', margin);
	bool counted = false;
	int64_t left = 0;
	uint64_t sum = 0;
	size_t kept = 0;
	for (bool last = false; !last && (!counted || left > 0);) {
		if (kept == size) {
			fputs("simd_read: a token fills the whole buffer: not a number in range\n", stderr);
			return 1;
		}
		ssize_t got = read(fd, buf + kept, size - kept);
		if (got < 0)
			return 1;
		last = got == 0;
		char *end = buf + kept + got;
		memset(end, ' ', margin);
		const char *p = buf;
		if (!counted) { // the count, the first token, read as a sum of one value
			int64_t one = 1;
			uint64_t count = 0;
			p = sum_words(p, end, last, one, count);
			counted = one == 0;
			left = int64_t(count);
		}
		if (counted && left > 0)
			p = sum_values(p, end, last, left, sum);
		kept = carry_over(buf, p, end);
	}
	close(fd);
	printf("%lld\n", (long long)sum);
	return 0;
}
