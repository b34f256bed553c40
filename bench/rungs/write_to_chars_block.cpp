// write_to_chars_block: pilefold's lines put together in one 64 KiB buffer
// of the rung's own, the numbers by std::to_chars, and the buffer written
// with fwrite when the next line might not fit, and once at the end: one
// call to the C library for every 64 KiB rather than one a line.
#include <charconv>
#include <cstdio>
#include <cstring>

static char buffer[1 << 16];
static char *at = buffer;

// Appends the n bytes of text.
static void put(const char *text, size_t n)
{
	std::memcpy(at, text, n);
	at += n;
}

static void put(int number)
{
	at = std::to_chars(at, buffer + sizeof buffer, number).ptr;
}

int main()
{
	long count = -1;
	std::FILE *in = std::fopen("lines.in", "r");
	if (!in || std::fscanf(in, "%ld", &count) != 1 || std::fclose(in) != 0 || count < 0 ||
	    !std::freopen("lines.out", "w", stdout))
		return 1;
	const size_t longest = 64; // more than a line takes
	// pilefold's answers: "Pile k" before every hundred cards, then a line
	// for each card, p counting 1 to 100.
	for (long i = 0; i < count; i++) {
		if (size_t(buffer + sizeof buffer - at) < longest) {
			std::fwrite(buffer, 1, size_t(at - buffer), stdout);
			at = buffer;
		}
		int p = int(i % 101);
		if (p == 0) {
			int k = int(i / 101) + 1;
			put("Pile ", 5);
			put(k);
			put("\n", 1);
		} else {
			bool up = (i / 3) % 2 == 0;
			int number = int(i * 37 % 100) + 1;
			put("Card ", 5);
			put(p);
			if (up)
				put(" is a face up ", 14);
			else
				put(" is a face down ", 16);
			put(number);
			put(".\n", 2);
		}
	}
	std::fwrite(buffer, 1, size_t(at - buffer), stdout);
	return 0;
}
