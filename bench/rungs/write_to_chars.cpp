// write_to_chars: each line put together by hand in a buffer of the rung's
// own, the numbers by std::to_chars, and written with fwrite.
#include <charconv>
#include <cstdio>
#include <cstring>

namespace {

char line[64];

// Appends the n bytes of text at p; returns the end.
char *put(char *p, const char *text, size_t n)
{
	std::memcpy(p, text, n);
	return p + n;
}

char *put(char *p, int number)
{
	return std::to_chars(p, line + sizeof line, number).ptr;
}

void write_line(const char *end)
{
	std::fwrite(line, 1, size_t(end - line), stdout);
}

} // namespace

int main()
{
	long count = -1;
	std::FILE *in = std::fopen("lines.in", "r");
	if (!in || std::fscanf(in, "%ld", &count) != 1 || std::fclose(in) != 0 || count < 0 ||
	    !std::freopen("lines.out", "w", stdout))
		return 1;
	// Each line is written by one of two lambdas, as pilefold answers:
	// "Pile k" before every hundred cards, then a line for each card, p
	// counting 1 to 100.
	auto pile = [](int k) { write_line(put(put(put(line, "Pile ", 5), k), "\n", 1)); };
	auto card = [](int p, bool up, int number) {
		char *at = put(put(line, "Card ", 5), p);
		at = up ? put(at, " is a face up ", 14) : put(at, " is a face down ", 16);
		write_line(put(put(at, number), ".\n", 2));
	};
	for (long i = 0; i < count; i++) {
		int p = int(i % 101);
		if (p == 0)
			pile(int(i / 101) + 1);
		else
			card(p, (i / 3) % 2 == 0, int(i * 37 % 100) + 1);
	}
	return 0;
}
