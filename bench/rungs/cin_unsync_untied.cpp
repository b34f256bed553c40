// cin_unsync_untied: cin_plain with both changes: the streams are not
// synchronised with stdio and cin is not tied to cout. This is the usual
// advice for fast stream input.
#include <cstdio>
#include <iostream>

int main()
{
	if (!std::freopen("totlin.in", "r", stdin) || !std::freopen("totlin.out", "w", stdout))
		return 1;
	std::ios::sync_with_stdio(false); // before any I/O through the streams
	std::cin.tie(nullptr);
	int count;
	std::cin >> count;
	long long sum = 0, value; // the rungs build with -fwrapv: the sum wraps
	for (int i = 0; i < count; i++) {
		std::cin >> value;
		sum += value;
	}
	std::cout << sum << std::endl;
	return 0;
}
