// parse_getchar_thread: parse_getchar_locked with one change: a second
// thread is started before the first read and waits, doing nothing, until
// the sum is written. With two threads in the process the C library cannot
// leave out the lock that getchar takes on stdin.
#include <cstdint>
#include <cstdio>
#include <future>
#include <thread>

// The next token as a signed 64-bit value, wrapping like the sum it goes into.
static uint64_t next_value()
{
	int c = getchar();
	while (c == ' ' || c == '\n' || c == '\t' || c == '\r')
		c = getchar();
	bool negative = c == '-';
	if (c == '-' || c == '+')
		c = getchar();
	uint64_t value = 0;
	for (; unsigned(c - '0') < 10; c = getchar())
		value = value * 10 + unsigned(c - '0');
	return negative ? 0 - value : value;
}

int main()
{
	if (!freopen("totlin.in", "rb", stdin) || !freopen("totlin.out", "w", stdout))
		return 1;
	std::promise<void> finished;
	std::thread idle([done = finished.get_future()] { done.wait(); });
	int64_t count = int64_t(next_value());
	uint64_t sum = 0;
	for (int64_t i = 0; i < count; i++)
		sum += next_value();
	printf("%lld\n", (long long)sum);
	finished.set_value();
	idle.join();
	return 0;
}
