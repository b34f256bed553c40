// write_fmt_print: each line written by fmt::print to stdout, which formats
// it and hands it to stdout's buffer: write_fmt's formatting without a
// buffer of the rung's own.
#include <cstdio>
#include <fmt/core.h>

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
	auto pile = [](int k) { fmt::print("Pile {}\n", k); };
	auto card = [](int p, bool up, int number) {
		fmt::print("Card {} is a face {} {}.\n", p, up ? "up" : "down", number);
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
