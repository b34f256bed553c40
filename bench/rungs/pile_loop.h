// The reading half of pilefold without the folding, shared by pilefold's
// output rungs so that they differ only in how they write. read_piles reads
// pilefold.in from cin with pilefold's own token reads (count, n face
// letters, n - 1 fold letters, q, q positions) and hands each answer to
// the rung: pile(k) before case k's answers, card(p, face_up, number) for
// each query, answered from the row as dealt.
#include <iostream>

template <class Pile, class Card> static void read_piles(Pile pile, Card card)
{
	struct dealt {
		int number;
		bool face_up;
	};
	static dealt cards[100];
	int n, q, p;
	char letter;
	for (int k = 1; std::cin >> n && n > 0; k++) {
		for (int i = 0; i < n; i++) {
			std::cin >> letter;
			cards[i] = dealt{i + 1, letter == 'U'};
		}
		for (int i = 1; i < n; i++)
			std::cin >> letter;
		pile(k);
		std::cin >> q;
		for (int i = 0; i < q; i++) {
			std::cin >> p;
			card(p, cards[p - 1].face_up, cards[p - 1].number);
		}
	}
}
