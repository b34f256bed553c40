// simd_values: simd_read with one change: each token's value is formed, as
// a program that needs the values must, and kept in a block of 4096 values
// that is added up when it is full, where simd_read adds digits by their
// place without ever forming a value. The 16 numbers of two digits of a
// token (simd_token.h) are joined by two multiply-adds (madd) into numbers
// of four, then eight digits, and the three lowest of those into the value.
// Without AVX2 it parses as swar_read does, keeping each value the same way.
#include "simd_blocks.h"
#include "simd_token.h"

// The values kept, and how many: a program that needs them would use them
// here; this one adds them up.
static int64_t block[4096];
static size_t held;

static void use_block(uint64_t &sum)
{
	for (size_t i = 0; i < held; i++)
		sum += uint64_t(block[i]);
	held = 0;
}

static void keep(uint64_t value, uint64_t &sum)
{
	block[held++] = int64_t(value);
	if (held == sizeof block / sizeof block[0])
		use_block(sum);
}

// Keeps the values of the tokens from p on, at most left of them, one
// token at a time; at the end of the file the last block is added up too.
static const char *keep_words(const char *p, const char *end, bool last, int64_t &left, uint64_t &sum)
{
	p = take_words(p, end, last, left, [&](uint64_t value) { keep(value, sum); });
	if (last || left == 0)
		use_block(sum);
	return p;
}

#ifdef SIMD_AVX2
// The value of the token that ends just before e: its 32 bytes as numbers
// of eight digits (the sign on each), of which the last three hold the 19
// a valid token can have after its leading zeros.
AVX2_CODE __attribute__((always_inline)) static inline uint64_t token_value(const char *e)
{
	const __m256i fours = _mm256_madd_epi16(token_pairs(e), _mm256_set1_epi32(100 + (1 << 16)));
	// Per half: f0 f1 f2 f3 as 16 bits, then joined in pairs.
	const __m256i eights =
	        _mm256_madd_epi16(_mm256_packs_epi32(fours, fours), _mm256_set1_epi32(10000 + (1 << 16)));
	const __m128i low = _mm256_castsi256_si128(eights), high = _mm256_extracti128_si256(eights, 1);
	uint64_t second = uint64_t(int64_t(_mm_extract_epi32(low, 1)));
	uint64_t third = uint64_t(int64_t(_mm_cvtsi128_si32(high)));
	uint64_t fourth = uint64_t(int64_t(_mm_extract_epi32(high, 1)));
	return (second * 100000000 + third) * 100000000 + fourth;
}

// keep_words's work, in chunks of 64 bytes taken from p on, which is a
// blank or the start of a token; the last chunk may reach 63 bytes past
// end, which must hold blanks.
AVX2_CODE static const char *keep_chunks(const char *p, const char *end, bool last, int64_t &left, uint64_t &sum)
{
	int64_t to_go = left;
	uint64_t carry = 0; // 1 if the byte before the chunk is part of a token
	size_t chunks = size_t(end - p) / 64 + (last ? 1 : 0);
	const char *c = p;
	for (; chunks > 0 && to_go > 0; chunks--, c += 64)
		for (uint64_t ends = token_ends(c, carry); ends && to_go > 0; ends &= ends - 1, to_go--)
			keep(token_value(c + lowest_bit(ends)), sum);
	left = to_go;
	if (last || to_go == 0) {
		use_block(sum);
		return end;
	}
	return resume_at(c, carry);
}
#endif

int main()
{
	take_values chunks = nullptr;
#ifdef SIMD_AVX2
	if (has_avx2_code())
		chunks = keep_chunks;
#endif
	return run_blocks("simd_values", keep_words, chunks);
}
