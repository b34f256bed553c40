// The writing half of pilefold with nothing read, shared by the rungs of
// the writing suite so that they differ only in how they write a line.
// open_lines() reads the count of lines from lines.in (the one read the
// suite makes) and points stdout at lines.out; write_lines() hands the rung
// each line in turn, as pilefold's answers go: pile(k) for "Pile k" before
// every hundred cards, then card(p, face_up, number) for "Card p is a face
// up (or down) number." The harness's generator writes the same lines with
// its own formatting, and each rung's output is compared with them byte for
// byte.
#include <cstdio>

static long open_lines()
{
	long count = -1;
	std::FILE *in = std::fopen("lines.in", "r");
	if (!in || std::fscanf(in, "%ld", &count) != 1 || std::fclose(in) != 0)
		return -1;
	return std::freopen("lines.out", "w", stdout) ? count : -1;
}

template <class Pile, class Card> static void write_lines(long count, Pile pile, Card card)
{
	for (long i = 0; i < count; i++) {
		int j = int(i % 101);
		if (j == 0)
			pile(int(i / 101) + 1);
		else
			card(j, (i / 3) % 2 == 0, int(i * 37 % 100) + 1);
	}
}
