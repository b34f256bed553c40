// pile_from_chars: pilefold's reads and answer lines through buffers of the
// rung's own: pilefold.in read in 64 KiB blocks with read(2), each number
// parsed by std::from_chars, and each line put together in a 64 KiB output
// buffer, its numbers by std::to_chars, written with write(2) when the next
// line might not fit, and once at the end.
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

int in_fd = -1, out_fd = -1;

char in[1 << 16];
const char *p = in;  // the next byte to parse
char *end = in;      // the end of what has been read
bool at_end = false; // read(2) has found the end of the file

// Makes sure that at least want bytes are left from p, unless the file ends
// first: what is left moves to the front of the buffer and more is read.
void fill(size_t want)
{
	if (size_t(end - p) >= want || at_end)
		return;
	size_t left = size_t(end - p);
	std::memmove(in, p, left);
	p = in;
	end = in + left;
	while (size_t(end - p) < want) {
		ssize_t got = read(in_fd, end, sizeof in - left);
		if (got <= 0) {
			at_end = true;
			return;
		}
		end += got;
		left += size_t(got);
	}
}

bool is_space(char c)
{
	return c == ' ' || c == '\n' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// Moves p to the next token; false at the end of the input.
bool skip_space()
{
	for (;;) {
		while (p < end && is_space(*p))
			p++;
		if (p < end)
			return true;
		fill(1);
		if (p == end)
			return false;
	}
}

bool next_letter(char &letter)
{
	if (!skip_space())
		return false;
	letter = *p++;
	return true;
}

// A number's token is a sign and at most 10 digits, so 32 bytes hold it
// whole. from_chars takes no plus sign.
bool next_number(int &value)
{
	if (!skip_space())
		return false;
	fill(32);
	if (*p == '+')
		p++;
	auto parsed = std::from_chars(p, end, value);
	p = parsed.ptr;
	return parsed.ec == std::errc();
}

char out[1 << 16];
char *at = out;

bool flush()
{
	for (const char *from = out; from < at;) {
		ssize_t put = write(out_fd, from, size_t(at - from));
		if (put < 0)
			return false;
		from += put;
	}
	at = out;
	return true;
}

// Makes room for one more line.
bool room()
{
	return size_t(out + sizeof out - at) >= 64 || flush();
}

void put(const char *text, size_t n)
{
	std::memcpy(at, text, n);
	at += n;
}

void put(int number)
{
	at = std::to_chars(at, out + sizeof out, number).ptr;
}

} // namespace

int main()
{
	in_fd = open("pilefold.in", O_RDONLY);
	out_fd = open("pilefold.out", O_WRONLY | O_CREAT | O_TRUNC, 0644);
	if (in_fd < 0 || out_fd < 0)
		return 1;
	struct dealt {
		int number;
		bool face_up;
	};
	static dealt cards[100];
	int n = 0, q = 0, position = 1;
	char letter = 0;
	for (int k = 1; next_number(n) && n > 0; k++) {
		for (int i = 0; i < n; i++) {
			next_letter(letter);
			cards[i] = dealt{i + 1, letter == 'U'};
		}
		for (int i = 1; i < n; i++)
			next_letter(letter);
		if (!room())
			return 1;
		put("Pile ", 5);
		put(k);
		put("\n", 1);
		next_number(q);
		for (int i = 0; i < q; i++) {
			next_number(position);
			const dealt &card = cards[position - 1];
			if (!room())
				return 1;
			put("Card ", 5);
			put(position);
			if (card.face_up)
				put(" is a face up ", 14);
			else
				put(" is a face down ", 16);
			put(card.number);
			put(".\n", 2);
		}
	}
	return flush() && close(out_fd) == 0 ? 0 : 1;
}
