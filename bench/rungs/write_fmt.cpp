// write_fmt: each line formatted by fmt::format_to into a buffer of the
// rung's own and written with fwrite.
#include <cstdio>
#include <fmt/format.h>

static char line[64];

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
	auto pile = [](int k) {
		char *end = fmt::format_to(line, "Pile {}\n", k);
		std::fwrite(line, 1, size_t(end - line), stdout);
	};
	auto card = [](int p, bool up, int number) {
		char *end = fmt::format_to(line, "Card {} is a face {} {}.\n", p, up ? "up" : "down", number);
		std::fwrite(line, 1, size_t(end - line), stdout);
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
