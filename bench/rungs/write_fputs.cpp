// write_fputs: each line formatted by snprintf into a buffer of the rung's
// own and written with fputs: printf's formatting, apart from stdout.
#include <cstdio>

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
		std::snprintf(line, sizeof line, "Pile %d\n", k);
		std::fputs(line, stdout);
	};
	auto card = [](int p, bool up, int number) {
		std::snprintf(line, sizeof line, "Card %d is a face %s %d.\n", p, up ? "up" : "down", number);
		std::fputs(line, stdout);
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
