// bench_report: turn the raw timings of a bench/run.sh run into tables.
//
// usage: bench_report RAW.csv OUTDIR [NOTE...]
//
// Times are medians of the counted runs, and so are peak resident sizes
// (results.csv also has the largest peak).
//
// RAW.csv has the header
//   suite,size,q,contender,round,seconds,cpu_seconds,rss_kib,status,ok,bytes
// with one row per run; round 0 is the warm-up and is left out. suite is
// "totlin" (size = values, q unused) or "pilefold" (size = test cases,
// q = queries per case). ok is 1 when the run's output was right: the exact
// sum for totlin, the right number of lines for pilefold.
//
// Writes OUTDIR/results.md (each NOTE as a paragraph first, then the
// tables and the target checks, then the instruction counts of
// OUTDIR/instructions.csv when that exists), OUTDIR/results.csv (one row
// per contender and size) and OUTDIR/chart.dat (nanoseconds per value
// against N, one column per summation contender under a header line of
// their names, for gnuplot).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

using namespace std;

namespace {

struct run {
	double seconds, cpu;
	long rss_kib;
	int status;
	bool ok;
};

// The median of a non-empty set of values.
template <class T> T middle(vector<T> v)
{
	sort(v.begin(), v.end());
	size_t n = v.size();
	return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct series {
	string suite, contender;
	long long size = 0;
	int q = 0;
	long long bytes = 0;
	vector<run> runs;

	double median(double run::*field = &run::seconds) const
	{
		vector<double> t;
		for (const run &r : runs)
			t.push_back(r.*field);
		return t.empty() ? NAN : middle(t);
	}
	double fastest() const
	{
		double m = INFINITY;
		for (const run &r : runs)
			m = min(m, r.seconds);
		return m;
	}
	double slowest() const
	{
		double m = 0;
		for (const run &r : runs)
			m = max(m, r.seconds);
		return m;
	}
	// The median of the runs' peaks: a run's peak moves by about 100 KiB
	// from run to run with how many of the C library's pages it maps, so
	// the largest would track that noise rather than the program.
	long peak_kib() const
	{
		vector<long> k;
		for (const run &r : runs)
			k.push_back(r.rss_kib);
		return k.empty() ? 0 : middle(k);
	}
	long largest_kib() const
	{
		long m = 0;
		for (const run &r : runs)
			m = max(m, r.rss_kib);
		return m;
	}
	bool all_ok() const
	{
		for (const run &r : runs)
			if (!r.ok || r.status != 0)
				return false;
		return !runs.empty();
	}
	bool any_failed() const
	{
		for (const run &r : runs)
			if (r.status != 0)
				return true;
		return false;
	}
};

vector<string> split(const string &line)
{
	vector<string> out;
	string field;
	istringstream in(line);
	while (getline(in, field, ','))
		out.push_back(field);
	return out;
}

string fmt(const char *f, double v)
{
	char b[64];
	snprintf(b, sizeof b, f, v);
	return b;
}

string mib(long kib)
{
	return fmt("%.2f", double(kib) / 1024);
}

// Sizes as powers of ten where they are, else plain.
string size_name(long long n)
{
	int e = 0;
	long long m = n;
	while (m >= 10 && m % 10 == 0) {
		m /= 10;
		e++;
	}
	if (e >= 3 && m == 1)
		return "10^" + to_string(e);
	if (e >= 3)
		return to_string(m) + "·10^" + to_string(e);
	return to_string(n);
}

string pass(bool ok)
{
	return ok ? "met" : "MISSED";
}

} // namespace

int main(int argc, char **argv)
{
	if (argc < 3) {
		cerr << "usage: bench_report RAW.csv OUTDIR [NOTE...]\n";
		return 2;
	}
	ifstream raw(argv[1]);
	if (!raw) {
		cerr << "bench_report: cannot read " << argv[1] << "\n";
		return 1;
	}
	string outdir = argv[2];

	// Series keyed by (suite, size, q, contender), kept in first-seen order.
	map<tuple<string, long long, int, string>, size_t> index;
	vector<series> all;
	vector<string> totlin_order, pile_order;
	string line;
	getline(raw, line); // header
	while (getline(raw, line)) {
		vector<string> f = split(line);
		if (f.size() != 11)
			continue;
		string suite = f[0], contender = f[3];
		long long size = atoll(f[1].c_str());
		int q = atoi(f[2].c_str());
		auto key = make_tuple(suite, size, q, contender);
		auto it = index.find(key);
		if (it == index.end()) {
			it = index.emplace(key, all.size()).first;
			series s;
			s.suite = suite;
			s.contender = contender;
			s.size = size;
			s.q = q;
			s.bytes = atoll(f[10].c_str());
			all.push_back(s);
			vector<string> &order = suite == "totlin" ? totlin_order : pile_order;
			if (find(order.begin(), order.end(), contender) == order.end())
				order.push_back(contender);
		}
		if (atoi(f[4].c_str()) == 0)
			continue; // warm-up
		all[it->second].runs.push_back(
			run{atof(f[5].c_str()), atof(f[6].c_str()), atol(f[7].c_str()), atoi(f[8].c_str()),
		        f[9] == "1"});
	}

	auto find_series = [&](const string &suite, long long size, int q,
	                       const string &contender) -> const series * {
		auto it = index.find(make_tuple(suite, size, q, contender));
		if (it == index.end() || all[it->second].runs.empty())
			return nullptr;
		return &all[it->second];
	};

	vector<long long> sizes;
	vector<pair<int, long long>> pile_cases; // (q, K)
	for (const series &s : all) {
		if (s.suite == "totlin") {
			if (find(sizes.begin(), sizes.end(), s.size) == sizes.end())
				sizes.push_back(s.size);
		} else if (find(pile_cases.begin(), pile_cases.end(), make_pair(s.q, s.size)) ==
		           pile_cases.end()) {
			pile_cases.emplace_back(s.q, s.size);
		}
	}
	sort(sizes.begin(), sizes.end());
	sort(pile_cases.begin(), pile_cases.end());

	ostringstream md;
	for (int i = 3; i < argc; i++)
		md << argv[i] << "\n\n";

	ofstream csv(outdir + "/results.csv");
	csv << "suite,size,q,contender,runs,median_s,min_s,max_s,median_cpu_s,ns_per_unit,mb_per_s,"
	       "peak_rss_kib,largest_peak_rss_kib,ratio,ratio_to,exact\n";

	// --- Summation ---
	if (!sizes.empty()) {
		md << "### Summation: N values of totlin.in\n\n"
		   << "| N | contender | median s | ns/value | MB/s | peak RSS MiB | × limit_read | exact |\n"
		   << "|---:|---|---:|---:|---:|---:|---:|:---:|\n";
		for (long long n : sizes) {
			const series *limit = find_series("totlin", n, 0, "limit_read");
			for (const string &c : totlin_order) {
				const series *s = find_series("totlin", n, 0, c);
				if (!s)
					continue;
				double med = s->median();
				double ns = med / double(n) * 1e9;
				double mbs = double(s->bytes) / med / 1e6;
				double ratio = limit ? med / limit->median() : NAN;
				string exact = s->any_failed() ? "failed" : s->all_ok() ? "yes" : "no";
				md << "| " << size_name(n) << " | " << c << " | " << fmt("%.4f", med) << " | "
				   << fmt("%.1f", ns) << " | " << fmt("%.0f", mbs) << " | " << mib(s->peak_kib())
				   << " | " << fmt("%.2f", ratio) << " | " << exact << " |\n";
				csv << "totlin," << n << ",," << c << "," << s->runs.size() << ","
				    << fmt("%.6f", med) << "," << fmt("%.6f", s->fastest()) << ","
				    << fmt("%.6f", s->slowest()) << "," << fmt("%.6f", s->median(&run::cpu)) << ","
				    << fmt("%.2f", ns) << ","
				    << fmt("%.1f", mbs) << "," << s->peak_kib() << "," << s->largest_kib() << ","
				    << fmt("%.4f", ratio)
				    << ",limit_read," << exact << "\n";
			}
		}
		md << "\n";

		ofstream dat(outdir + "/chart.dat");
		dat << "N";
		for (const string &c : totlin_order)
			dat << " " << c;
		dat << "\n";
		for (long long n : sizes) {
			dat << n;
			for (const string &c : totlin_order) {
				const series *s = find_series("totlin", n, 0, c);
				dat << " " << (s ? fmt("%.3f", s->median() / double(n) * 1e9) : string("?"));
			}
			dat << "\n";
		}
	}

	// --- pilefold ---
	if (!pile_cases.empty()) {
		md << "### pilefold: K test cases of 100 cards, q queries each\n\n"
		   << "| q | K | contender | median s | µs/case | ns/answer line | peak RSS MiB "
		      "| × pile_reader |\n"
		   << "|---:|---:|---|---:|---:|---:|---:|---:|\n";
		for (auto [q, k] : pile_cases) {
			const series *reader = find_series("pilefold", k, q, "pile_reader");
			for (const string &c : pile_order) {
				const series *s = find_series("pilefold", k, q, c);
				if (!s)
					continue;
				double med = s->median();
				double per_case = med / double(k) * 1e6;
				double per_answer = q > 0 ? med / double(k * q) * 1e9 : NAN;
				double ratio = reader ? med / reader->median() : NAN;
				string status = s->any_failed() ? " (failed)" : s->all_ok() ? "" : " (wrong line count)";
				md << "| " << q << " | " << size_name(k) << " | " << c << status << " | "
				   << fmt("%.4f", med) << " | " << fmt("%.2f", per_case) << " | "
				   << fmt("%.0f", per_answer) << " | " << mib(s->peak_kib()) << " | "
				   << fmt("%.2f", ratio) << " |\n";
				csv << "pilefold," << k << "," << q << "," << c << "," << s->runs.size() << ","
				    << fmt("%.6f", med) << "," << fmt("%.6f", s->fastest()) << ","
				    << fmt("%.6f", s->slowest()) << "," << fmt("%.6f", s->median(&run::cpu)) << ","
				    << fmt("%.2f", per_answer) << ","
				    << fmt("%.1f", double(s->bytes) / med / 1e6) << "," << s->peak_kib() << ","
				    << s->largest_kib() << ","
				    << fmt("%.4f", ratio) << ",pile_reader," << (s->all_ok() ? "yes" : "no")
				    << "\n";
			}
		}
		md << "\n";

		md << "Where pilefold's time goes. Flush ns/line is (pile_reader − pile_reader_buffered) "
		      "over the output lines: the write(2) of every line plus the empty flush that the "
		      "tie of cin to cout makes before every token read. Flush share is that difference, "
		      "fold share is (pilefold − pile_reader), both over pilefold's time:\n\n"
		   << "| q | K | lines | pile_reader s | pile_reader_buffered s "
		      "| flush ns/line | flush share | fold share |\n"
		   << "|---:|---:|---:|---:|---:|---:|---:|---:|\n";
		for (auto [q, k] : pile_cases) {
			const series *p = find_series("pilefold", k, q, "pilefold");
			const series *r = find_series("pilefold", k, q, "pile_reader");
			const series *nl = find_series("pilefold", k, q, "pile_reader_buffered");
			if (!p || !r || !nl)
				continue;
			long long lines = k * (1 + q);
			double flush = (r->median() - nl->median()) / double(lines) * 1e9;
			md << "| " << q << " | " << size_name(k) << " | " << lines << " | "
			   << fmt("%.4f", r->median()) << " | " << fmt("%.4f", nl->median()) << " | "
			   << fmt("%.0f", flush) << " | "
			   << fmt("%.0f%%", 100 * (r->median() - nl->median()) / p->median()) << " | "
			   << fmt("%.0f%%", 100 * (p->median() - r->median()) / p->median()) << " |\n";
		}
		md << "\n";
	}

	// --- Targets ---
	// Judged on the ratio of the wall-time medians. Beside it, the ratio of
	// the fastest runs and the spread of the runs (slowest over fastest of
	// either contender) tell how far the machine's noise reaches.
	md << "### Targets, from this run\n\n"
	   << "| target | size | median ratio | fastest-run ratio | run spread | bound | |\n"
	   << "|---|---:|---:|---:|---:|---:|---|\n";
	auto ratio_row = [&](const string &target, const string &size, const series *a,
	                     const series *b, double bound) {
		if (!a || !b)
			return;
		double wall = a->median() / b->median();
		double best = a->fastest() / b->fastest();
		double spread = max(a->slowest() / a->fastest(), b->slowest() / b->fastest());
		md << "| " << target << " | " << size << " | " << fmt("%.3f", wall) << " | "
		   << fmt("%.3f", best) << " | " << fmt("%.2f", spread) << " | ≤ " << fmt("%.2f", bound)
		   << " | " << pass(wall <= bound) << " |\n";
	};
	for (auto [prog, floor] : {pair<string, string>{"totlin_scan", "floor_scanf"},
	                           pair<string, string>{"totlin_stream", "floor_cin"}})
		for (long long n : sizes)
			ratio_row(prog + " / " + floor, "N=" + size_name(n), find_series("totlin", n, 0, prog),
			          find_series("totlin", n, 0, floor), 1.03);
	if (sizes.size() >= 2) {
		for (const string prog : {"totlin_scan", "totlin_stream"}) {
			const series *lo = find_series("totlin", sizes.front(), 0, prog);
			const series *hi = find_series("totlin", sizes.back(), 0, prog);
			if (!lo || !hi)
				continue;
			double r = double(hi->peak_kib()) / double(lo->peak_kib());
			bool ok = fabs(r - 1) <= 0.10 && hi->peak_kib() < 4096 && lo->peak_kib() < 4096;
			md << "| " << prog << " peak RSS | N=" << size_name(sizes.front()) << " → "
			   << size_name(sizes.back()) << " | " << lo->peak_kib() << " → " << hi->peak_kib()
			   << " KiB (×" << fmt("%.3f", r) << ") | | | ×0.90–1.10, < 4096 KiB | " << pass(ok)
			   << " |\n";
		}
	}
	for (auto [q, k] : pile_cases)
		if (q == 1)
			ratio_row("pilefold / pile_reader, q=1", "K=" + size_name(k),
			          find_series("pilefold", k, q, "pilefold"),
			          find_series("pilefold", k, q, "pile_reader"), 1.5);
	md << "\n";

	// --- Instruction counts, when the run made them ---
	ifstream counts(outdir + "/instructions.csv");
	if (counts) {
		map<tuple<string, long long, int, string>, double> instr;
		vector<tuple<string, long long, int, string>> order;
		getline(counts, line); // header
		while (getline(counts, line)) {
			vector<string> f = split(line);
			if (f.size() != 5)
				continue;
			auto key = make_tuple(f[0], atoll(f[1].c_str()), atoi(f[2].c_str()), f[3]);
			instr[key] = atof(f[4].c_str());
			order.push_back(key);
		}
		// Each contender against the one that does the same job plainly.
		auto reference = [](const string &c) -> string {
			if (c == "totlin_scan")
				return "floor_scanf";
			if (c == "totlin_stream")
				return "floor_cin";
			if (c == "pilefold" || c == "pile_reader_buffered")
				return "pile_reader";
			return "";
		};
		md << "### Instructions executed (callgrind), start-up included\n\n"
		   << "| input | contender | instructions | per value or case | ratio | to |\n"
		   << "|---|---|---:|---:|---:|---|\n";
		for (const auto &key : order) {
			auto [suite, size, q, c] = key;
			double n = instr[key];
			string ref = reference(c);
			auto r = instr.find(make_tuple(suite, size, q, ref));
			string input = suite == "totlin" ? "totlin N=" + size_name(size)
			                                 : "pilefold K=" + size_name(size) + " q=" + to_string(q);
			md << "| " << input << " | " << c << " | " << fmt("%.0f", n) << " | "
			   << fmt("%.0f", n / double(size)) << " | "
			   << (r != instr.end() && r->second > 0 ? fmt("%.4f", n / r->second) : string("")) << " | "
			   << (r != instr.end() ? ref : string("")) << " |\n";
		}
		md << "\n";
	}

	ofstream(outdir + "/results.md") << md.str();
	return 0;
}
