// write_printf: the lines written with printf, which formats into stdout's
// buffer. It does not go through the streams, so their synchronisation does
// not touch it: it stands against cout synchronised and not.
#include <cstdio>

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
	auto pile = [](int k) { std::printf("Pile %d\n", k); };
	auto card = [](int p, bool up, int number) {
		std::printf("Card %d is a face %s %d.\n", p, up ? "up" : "down", number);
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
