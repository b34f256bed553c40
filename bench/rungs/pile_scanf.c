/* pile_scanf: pilefold's reads and answer lines through stdio alone: each
 * token read with scanf, each line written with printf, so that nothing
 * goes through the streams and nothing is flushed before a read. */
#include <stdbool.h>
#include <stdio.h>

static struct {
	int number;
	bool face_up;
} cards[100];

int main(void)
{
	if (!freopen("pilefold.in", "r", stdin) || !freopen("pilefold.out", "w", stdout))
		return 1;
	int n, q, p;
	char letter;
	for (int k = 1; scanf("%d", &n) == 1 && n > 0; k++) {
		for (int i = 0; i < n; i++) {
			scanf(" %c", &letter); /* the blank skips whitespace first */
			cards[i].number = i + 1;
			cards[i].face_up = letter == 'U';
		}
		for (int i = 1; i < n; i++)
			scanf(" %c", &letter);
		printf("Pile %d\n", k);
		scanf("%d", &q);
		for (int i = 0; i < q; i++) {
			scanf("%d", &p);
			printf("Card %d is a face %s %d.\n", p, cards[p - 1].face_up ? "up" : "down",
			       cards[p - 1].number);
		}
	}
	return 0;
}
