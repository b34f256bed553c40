// The summing half of simd_read, shared with simd_memory, which differ
// only in how the file gets into memory: sum_words adds the values of the
// tokens one at a time as swar_read does, and sum_chunks (where SIMD_AVX2
// is defined) 64 bytes at a time, digits added by their place as
// simd_read's comment says. Both have the signature of take_values.
#ifndef SIMD_SUM_H
#define SIMD_SUM_H
#include "simd_blocks.h"
#include "simd_token.h"

// Adds to sum the values of the tokens from p on, at most left of them,
// one token at a time.
static const char *sum_words(const char *p, const char *end, bool last, int64_t &left, uint64_t &sum)
{
	uint64_t total = sum;
	p = take_words(p, end, last, left, [&](uint64_t value) { total += value; });
	sum = total;
	return p;
}

#ifdef SIMD_AVX2
// Where a chunk has fewer than three tokens the missing ones are read
// from the end of this: no digits, so the value 0.
static const char no_token[64] = {};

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
	return resume_at(c, carry);
}
#endif
#endif
