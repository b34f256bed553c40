// scratch_read: the summation job with the file read in 1 MiB blocks with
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
// at a time in a 64-bit word (swar_token.h). The parsing is simd_sum.h's,
// the loop over blocks simd_blocks.h's. Input is taken to be well formed: signed decimal tokens
// separated by whitespace, of at most 19 digits after any leading zeros.
#include "simd_sum.h"

int main()
{
	take_values chunks = nullptr;
#ifdef SIMD_AVX2
	if (has_avx2_code())
		chunks = sum_chunks;
#endif
	return run_blocks("simd_read", sum_words, chunks);
}
