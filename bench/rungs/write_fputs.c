/* write_fputs: each line formatted by snprintf into a buffer of the rung's
 * own and written with fputs: printf's formatting, apart from stdout.
 * Written in C, so that it is built with each C library. */
#include <stdio.h>

static char line[64];

static void pile(int k)
{
	snprintf(line, sizeof line, "Pile %d\n", k);
	fputs(line, stdout);
}

static void card(int p, int up, int number)
{
	snprintf(line, sizeof line, "Card %d is a face %s %d.\n", p, up ? "up" : "down", number);
	fputs(line, stdout);
}

int main(void)
{
	long count = -1;
	FILE *in = fopen("lines.in", "r");
	if (!in || fscanf(in, "%ld", &count) != 1 || fclose(in) != 0 || count < 0 || !freopen("lines.out", "w", stdout))
		return 1;
	/* pilefold's answers: "Pile k" before every hundred cards, then a line
	 * for each card, p counting 1 to 100. */
	for (long i = 0; i < count; i++) {
		int p = (int)(i % 101);
		if (p == 0)
			pile((int)(i / 101) + 1);
		else
			card(p, (i / 3) % 2 == 0, (int)(i * 37 % 100) + 1);
	}
	return 0;
}
