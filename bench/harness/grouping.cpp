// bench_grouping: what cout << 1234567 writes with the classic locale, with
// C.UTF-8 and with a locale that groups digits by thousands, one line each:
// the locale's name, a tab, and what was written. The grouping locale is the
// classic one with a numpunct facet that groups by three and separates
// with a comma, as many named locales do; it is made here so that it
// exists on every machine. A locale the C library does not have is written
// as "not available".
#include <iostream>
#include <locale>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

struct thousands : std::numpunct<char> {
	char do_thousands_sep() const override
	{
		return ',';
	}
	std::string do_grouping() const override
	{
		return "\3";
	}
};

void show(const char *name, const std::locale &locale)
{
	std::ostringstream out;
	out.imbue(locale);
	out << 1234567;
	std::cout << name << '\t' << out.str() << '\n';
}

} // namespace

int main()
{
	show("classic", std::locale::classic());
	try {
		show("C.UTF-8", std::locale("C.UTF-8"));
	} catch (const std::runtime_error &) {
		std::cout << "C.UTF-8\tnot available\n";
	}
	show("grouping by thousands", std::locale(std::locale::classic(), new thousands));
	return std::cout.flush() ? 0 : 1;
}
