// write_endl_unsync: write_endl with one change: the streams are not
// synchronised with stdio, so cout writes through a buffer of its own; endl
// still flushes every line.
#include <cstdio>
#include <iostream>

int main()
{
	long count = -1;
	std::FILE *in = std::fopen("lines.in", "r");
	if (!in || std::fscanf(in, "%ld", &count) != 1 || std::fclose(in) != 0 || count < 0 ||
	    !std::freopen("lines.out", "w", stdout))
		return 1;
	std::ios::sync_with_stdio(false); // before any I/O through the streams
	// Each line is written by one of two lambdas, as pilefold answers:
	// "Pile k" before every hundred cards, then a line for each card, p
	// counting 1 to 100.
	auto pile = [](int k) { std::cout << "Pile " << k << std::endl; };
	auto card = [](int p, bool up, int number) {
		std::cout << "Card " << p << " is a face " << (up ? "up " : "down ") << number << "." << std::endl;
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
