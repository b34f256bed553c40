// bench_copy: how fast this machine copies the bytes of a file that is
// already in memory, a measure of its memory to set beside the readers. It
// is not a bound on them: a copy reads and writes every byte, where a
// reader only reads, and can read faster than memcpy copies.
//
// usage: bench_copy FILE ROUNDS
//
// Reads FILE into memory, copies it with memcpy into a second buffer of the
// same size once to touch every page, then ROUNDS times more, and prints
// one line: the bytes and the least seconds a copy took.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

int main(int argc, char **argv)
{
	if (argc != 3) {
		std::fprintf(stderr, "usage: bench_copy FILE ROUNDS\n");
		return 2;
	}
	std::FILE *f = std::fopen(argv[1], "rb");
	if (!f) {
		std::perror(argv[1]);
		return 1;
	}
	std::vector<char> from, to;
	char block[1 << 16];
	size_t got;
	while ((got = std::fread(block, 1, sizeof block, f)) > 0)
		from.insert(from.end(), block, block + got);
	std::fclose(f);
	to.resize(from.size());
	int rounds = std::atoi(argv[2]);
	double least = 0;
	for (int r = 0; r <= rounds; r++) {
		auto start = std::chrono::steady_clock::now();
		std::memcpy(to.data(), from.data(), from.size());
		double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
		// The first copy touches the pages of the buffer: it is not counted.
		if (r == 1 || (r > 1 && seconds < least))
			least = seconds;
	}
	// Keeps the copies from being optimised away.
	volatile char last = to.empty() ? 0 : to.back();
	(void)last;
	std::printf("%zu %.9f\n", from.size(), least);
	return 0;
}
