// What the randomized test drivers share: the command line, the seeding of
// each file, running the program under test in a fresh directory, judging
// what it did against the driver's model, and keeping a failing input. A
// driver brings only its generator and its model (see struct random_driver),
// which reads the input with reading_model.h.
//
// Every driver takes the same command line:
//
//   DRIVER valid|broken SEED FILES PROGRAM...
//       Generates FILES input files, valid ones or broken ones, and runs
//       every PROGRAM on each. File i (1..FILES) is generated from its own
//       seed, file_seed(SEED, i), alone; no other file's draws shift it.
//   DRIVER valid|broken --only FILE_SEED PROGRAM...
//       Generates and runs the one file of that seed, as a failure prints it.
//   DRIVER predict FILE PROGRAM
//       Writes what the model says PROGRAM does with FILE as its input: the
//       output file to standard output, the message to standard error, and
//       the exit status as its own.
//
// Each run must match the model whole: the exit status, every byte of the
// output file, every byte of standard error, nothing on standard output and
// no other file left behind. With several programs they must also agree
// with each other, messages compared without the program's name.
//
// The run stops at the first file that fails: it prints the file's seed,
// what differs, the command that runs that file alone, and keeps the input
// in the current directory as DRIVER-MODE-FILE_SEED.in (for ctest, the
// build tree's tests/random). Exit status: 0 when every file agrees, 1 when
// one does not, 2 for a bad command line (with a usage message) or a driver
// that cannot do its work.
//
// For a Windows build, PROGRAM_RUNNER names a program that starts it (the
// wine wrapper) and PROGRAM_PLATFORM=windows says that it writes text with
// CR LF line ends and reads text files only up to a 0x1A byte.
#ifndef RANDOM_DRIVER_H
#define RANDOM_DRIVER_H

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "reading_model.h"

// splitmix64: tiny and the same on every platform, unlike the standard
// distributions, so a seed names the same files wherever it runs.
class random_source {
public:
	explicit random_source(std::uint64_t seed) : state_(seed)
	{
	}
	std::uint64_t next()
	{
		std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
		z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
		z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
		return z ^ (z >> 31);
	}
	// Uniform enough in 0..n-1; n must not be 0.
	std::size_t below(std::size_t n)
	{
		return static_cast<std::size_t>(next() % n);
	}
	// Uniform enough in lo..hi inclusive.
	long long between(long long lo, long long hi)
	{
		return lo + static_cast<long long>(next() % static_cast<std::uint64_t>(hi - lo + 1));
	}
	bool chance(unsigned percent)
	{
		return below(100) < percent;
	}
	template <class T> const T &pick(const std::vector<T> &items)
	{
		return items[below(items.size())];
	}
	template <class T, std::size_t N> const T &pick(const T (&items)[N])
	{
		return items[below(N)];
	}

private:
	std::uint64_t state_;
};

[[noreturn]] inline void die(const std::string &what)
{
	std::fprintf(stderr, "%s: %s\n", what.c_str(), std::strerror(errno));
	std::exit(2);
}

inline void write_file(const std::string &path, const std::string &data)
{
	std::FILE *f = std::fopen(path.c_str(), "wb");
	if (f == nullptr)
		die("cannot create " + path);
	if (std::fwrite(data.data(), 1, data.size(), f) != data.size() || std::fclose(f) != 0)
		die("cannot write " + path);
}

// Whether PATH could be read; DATA holds its bytes.
inline bool read_file(const std::string &path, std::string &data)
{
	std::FILE *f = std::fopen(path.c_str(), "rb");
	if (f == nullptr)
		return false;
	data.clear();
	char buf[8192];
	std::size_t n;
	while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
		data.append(buf, n);
	std::fclose(f);
	return true;
}

// Text written by a program, with Windows' CR LF line ends made LF again.
// Sets bare_lf when a line there ended with LF alone.
inline std::string text_as_written(const std::string &text, bool &bare_lf)
{
	if (!windows_text())
		return text;
	std::string lf;
	for (std::size_t i = 0; i < text.size(); ++i) {
		if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
			continue;
		if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
			bare_lf = true;
		lf += text[i];
	}
	return lf;
}

// The program's name as its messages give it: no directory, no ".exe".
inline std::string base_name(const std::string &path)
{
	std::size_t slash = path.rfind('/');
	std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
	if (name.size() > 4 && name.compare(name.size() - 4, 4, ".exe") == 0)
		name.resize(name.size() - 4);
	return name;
}

// A string with its bytes made visible in a failure report: C escapes for
// anything that is not printable ASCII, cut after `limit` bytes. (How the
// programs' own messages quote a token is quote_like_programs.)
inline std::string show_bytes(const std::string &s, std::size_t limit = 120)
{
	std::string q = "\"";
	for (std::size_t i = 0; i < s.size() && i < limit; ++i) {
		unsigned char c = static_cast<unsigned char>(s[i]);
		if (c == '\n')
			q += "\\n";
		else if (c == '\r')
			q += "\\r";
		else if (c == '\t')
			q += "\\t";
		else if (c == '"' || c == '\\')
			q += std::string("\\") + static_cast<char>(c);
		else if (c < 32 || c >= 127) {
			char buf[8];
			std::snprintf(buf, sizeof buf, "\\x%02x", c);
			q += buf;
		} else
			q += static_cast<char>(c);
	}
	return q + (s.size() > limit ? "\"..." : "\"");
}

struct run_result {
	int status = 0; // exit status, or minus the signal that ended it
	bool made_output = false;
	std::string out;      // TASK.out, with Windows line ends made LF
	std::string err;      // standard error, likewise
	std::string std_out;  // standard output
	std::string strays;   // other files left in the directory
	bool bare_lf = false; // on Windows, a line of TASK.out ended without CR
};

// Runs programs one at a time, each in a new directory that holds only the
// task's input file, with standard input empty and a time limit.
class program_runner {
public:
	explicit program_runner(std::string task) : task_(std::move(task))
	{
		const char *tmp = std::getenv("TMPDIR");
		std::string pattern =
		        std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/" + task_ + "_random.XXXXXX";
		std::vector<char> buf(pattern.begin(), pattern.end());
		buf.push_back('\0');
		if (mkdtemp(buf.data()) == nullptr)
			die("cannot make a scratch directory");
		scratch_ = buf.data();
	}
	~program_runner()
	{
		unlink((scratch_ + "/stdout").c_str());
		unlink((scratch_ + "/stderr").c_str());
		rmdir(scratch_.c_str());
	}
	program_runner(const program_runner &) = delete;
	program_runner &operator=(const program_runner &) = delete;

	run_result run(const std::string &program, const std::string &input)
	{
		std::string dir = scratch_ + "/run";
		if (mkdir(dir.c_str(), 0700) != 0)
			die("cannot make " + dir);
		write_file(dir + "/" + task_ + ".in", input);
		std::string out_path = scratch_ + "/stdout", err_path = scratch_ + "/stderr";
		pid_t pid = fork();
		if (pid < 0)
			die("cannot fork");
		if (pid == 0) {
			int in = open("/dev/null", O_RDONLY);
			int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
			int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
			if (in < 0 || out < 0 || err < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0 ||
			    chdir(dir.c_str()) != 0)
				_exit(126);
			// One run takes well under a second, a second or two under wine: one
			// past 20 is stuck in a loop, and dies of SIGALRM well within the
			// test's own limit, so that its file and seed are still reported.
			alarm(20);
			const char *runner = std::getenv("PROGRAM_RUNNER");
			if (runner != nullptr && *runner != '\0')
				execlp(runner, runner, program.c_str(), static_cast<char *>(nullptr));
			else
				execl(program.c_str(), program.c_str(), static_cast<char *>(nullptr));
			_exit(127);
		}
		int wstatus = 0;
		while (waitpid(pid, &wstatus, 0) < 0) {
			if (errno != EINTR)
				die("cannot wait for " + program);
		}
		run_result r;
		r.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -WTERMSIG(wstatus);
		read_file(out_path, r.std_out);
		read_file(err_path, r.err);
		r.made_output = read_file(dir + "/" + task_ + ".out", r.out);
		bool ignored = false;
		r.err = text_as_written(r.err, ignored);
		r.out = text_as_written(r.out, r.bare_lf);
		clear(dir, r.strays);
		return r;
	}

private:
	// Empties and removes DIR, noting anything besides the two task files.
	void clear(const std::string &dir, std::string &strays)
	{
		DIR *dp = opendir(dir.c_str());
		if (dp == nullptr)
			die("cannot list " + dir);
		std::vector<std::string> names;
		while (dirent *e = readdir(dp))
			names.push_back(e->d_name);
		closedir(dp);
		for (const std::string &name : names) {
			if (name == "." || name == "..")
				continue;
			if (name != task_ + ".in" && name != task_ + ".out")
				strays += " " + name;
			std::string path = dir + "/" + name;
			if (unlink(path.c_str()) != 0 && rmdir(path.c_str()) != 0)
				die("cannot remove " + path);
		}
		if (rmdir(dir.c_str()) != 0)
			die("cannot remove " + dir);
	}

	std::string task_;
	std::string scratch_;
};

// ---------------------------------------------------------------- the driver

// What a program does with one input, as a model predicts it.
struct outcome {
	int status = 0;  // exit status
	std::string out; // the task's output file
	std::string err; // standard error, whole
};

// One generated input file.
struct generated_file {
	std::string input;
	std::string note;       // what was made, for a failure report
	std::string tool_fault; // where generator and model disagree on it
};

// An input with its outcome worked out by hand: the output file and the
// whole of standard error; the exit status is 1 where there is a message.
struct worked_example {
	std::string input;
	std::string out;
	std::string err;
};

// What a driver brings to the skeleton: its generator, its model and the
// worked examples the model must reproduce before it judges a program.
struct random_driver {
	const char *name; // the driver's own, for usage and kept files
	const char *task; // the program's files are TASK.in and TASK.out
	// Makes the file of one seed, a broken one or a valid one.
	generated_file (*generate)(random_source &r, bool broken);
	// What the program called `program` (no directory, no ".exe") does with
	// `input`, given as the program reads it.
	outcome (*predict)(const std::string &input, const std::string &program);
	std::vector<worked_example> examples;
	const char *example_program; // the program the examples' messages name
};

// Whether the model reproduces every worked example; says where not.
inline bool model_reproduces_examples(const random_driver &d)
{
	bool ok = true;
	for (const worked_example &e : d.examples) {
		const outcome p = d.predict(e.input, d.example_program);
		if (p.out != e.out || p.err != e.err || p.status != (e.err.empty() ? 0 : 1)) {
			std::cerr << d.name << ": the model disagrees with a worked example: " << show_bytes(e.input)
			          << "\n  gives status " << p.status << ", output " << show_bytes(p.out, 2000)
			          << ", standard error " << show_bytes(p.err, 2000) << "\n  expected output "
			          << show_bytes(e.out, 2000) << ", standard error " << show_bytes(e.err, 2000) << "\n";
			ok = false;
		}
	}
	return ok;
}

// The seed of file `index` of a run from `base`: one splitmix64 step from
// the two, so that each file is made from its own seed alone.
inline std::uint64_t file_seed(std::uint64_t base, std::uint64_t index)
{
	return random_source(base ^ (index * 0xd1342543de82ef95ULL)).next();
}

// Shows the bytes where two texts first differ, with their line as context.
inline std::string first_difference(const std::string &want, const std::string &got)
{
	std::size_t i = 0;
	while (i < want.size() && i < got.size() && want[i] == got[i])
		++i;
	const std::size_t from = want.rfind('\n', i == 0 ? 0 : i - 1);
	const std::size_t start = from == std::string::npos || i == 0 ? 0 : from + 1;
	const auto line = [start](const std::string &s) {
		return show_bytes(s.substr(start, std::min<std::size_t>(s.find('\n', start) - start, 120)));
	};
	std::ostringstream o;
	o << "first difference at byte " << i << " (expected " << want.size() << " bytes, got " << got.size()
	  << ")\n      expected: " << line(want) << "\n      got:      " << line(got);
	return o.str();
}

// What is wrong with one run, given the outcome the model predicts.
inline std::vector<std::string> run_problems(const std::string &task, const outcome &want, const run_result &got)
{
	std::vector<std::string> p;
	if (got.status < 0)
		p.push_back("killed by signal " + std::to_string(-got.status));
	else if (got.status != want.status)
		p.push_back("exit status " + std::to_string(got.status) + ", expected " + std::to_string(want.status));
	if (!got.std_out.empty())
		p.push_back("wrote to standard output: " + show_bytes(got.std_out));
	if (!got.made_output)
		p.push_back(task + ".out was not created");
	else if (got.out != want.out)
		p.push_back(task + ".out differs from the model: " + first_difference(want.out, got.out));
	if (got.bare_lf)
		p.push_back("a line of " + task + ".out ends with LF, not CR LF");
	if (got.err != want.err)
		p.push_back("standard error differs from the model:\n      expected: " + show_bytes(want.err, 2000) +
		            "\n      got:      " + show_bytes(got.err, 2000));
	if (!got.strays.empty())
		p.push_back("left files:" + got.strays);
	return p;
}

// A message with the program's name taken off its lines, for comparing the
// messages of two programs.
inline std::string without_name(const std::string &err, const std::string &name)
{
	std::string plain;
	std::size_t line = 0;
	while (line < err.size()) {
		std::size_t end = err.find('\n', line);
		end = end == std::string::npos ? err.size() : end + 1;
		const std::size_t skip = err.compare(line, name.size() + 2, name + ": ") == 0 ? name.size() + 2 : 0;
		plain += err.substr(line + skip, end - line - skip);
		line = end;
	}
	return plain;
}

// Where several programs ran on one file, what they disagree on.
inline std::vector<std::string> disagreements(const std::vector<std::string> &names,
                                              const std::vector<run_result> &runs)
{
	std::vector<std::string> p;
	for (std::size_t k = 1; k < runs.size(); ++k) {
		const std::string pair = names[0] + " and " + names[k];
		if (runs[0].status != runs[k].status)
			p.push_back(pair + " disagree on the exit status: " + std::to_string(runs[0].status) + " and " +
			            std::to_string(runs[k].status));
		if (runs[0].out != runs[k].out)
			p.push_back(pair + " disagree on the output: " + show_bytes(runs[0].out) + " and " +
			            show_bytes(runs[k].out));
		if (without_name(runs[0].err, names[0]) != without_name(runs[k].err, names[k]))
			p.push_back(pair + " disagree on the message: " + show_bytes(runs[0].err, 2000) + " and " +
			            show_bytes(runs[k].err, 2000));
	}
	return p;
}

// Whether `s` is a whole decimal number from 0 to `most`; puts it in `value`.
inline bool decimal_argument(const char *s, std::uint64_t most, std::uint64_t &value)
{
	if (*s == '\0')
		return false;
	value = 0;
	for (; *s != '\0'; ++s) {
		if (!is_digit_byte(*s) || value > (most - static_cast<unsigned>(*s - '0')) / 10)
			return false;
		value = value * 10 + static_cast<unsigned>(*s - '0');
	}
	return true;
}

inline int driver_usage(const random_driver &d, const std::string &problem)
{
	std::cerr << d.name << ": " << problem << "\n"
	          << "usage: " << d.name << " valid|broken SEED FILES PROGRAM...\n"
	          << "       " << d.name << " valid|broken --only FILE_SEED PROGRAM...\n"
	          << "       " << d.name << " predict FILE PROGRAM\n";
	return 2;
}

// `DRIVER predict FILE PROGRAM`: the model's outcome for one file.
inline int predict_file(const random_driver &d, const std::string &file, const std::string &program)
{
	std::string input;
	if (!read_file(file, input))
		die(std::string(d.name) + ": cannot read " + file);
	const outcome want = d.predict(text_as_read(input), base_name(program));
	std::cout << want.out;
	std::cerr << want.err;
	return want.status;
}

// Reports the failing file and keeps its input; returns the exit status 1.
inline int report_failure(const random_driver &d, const std::string &mode, long index, std::uint64_t seed,
                          const generated_file &file, const outcome &want, const std::vector<std::string> &problems,
                          const std::vector<std::string> &programs)
{
	const std::string kept = std::string(d.name) + "-" + mode + "-" + std::to_string(seed) + ".in";
	write_file(kept, file.input);
	char cwd[4096];
	std::cerr << "FAIL: " << mode << " file " << index << ", file seed " << seed << " (" << file.note
	          << file.input.size() << " bytes)\n";
	for (const std::string &p : problems)
		std::cerr << "  " << p << "\n";
	std::cerr << "  the model expects exit status " << want.status << " and output " << show_bytes(want.out)
	          << "\n  input " << show_bytes(file.input) << ", kept in "
	          << (getcwd(cwd, sizeof cwd) != nullptr ? cwd : ".") << "/" << kept << "\n  run it alone: " << d.name
	          << " " << mode << " --only " << seed;
	for (const std::string &program : programs)
		std::cerr << " " << program;
	std::cerr << "\n";
	return 1;
}

// Runs the driver on its command line (see the top of this file) and
// returns the exit status.
inline int run_driver(const random_driver &d, int argc, char **argv)
{
	if (!model_reproduces_examples(d))
		return 2;
	if (argc < 2)
		return driver_usage(d, "no mode given");
	const std::string mode = argv[1];
	if (mode == "predict")
		return argc == 4 ? predict_file(d, argv[2], argv[3])
		                 : driver_usage(d, "predict takes FILE and PROGRAM");
	if (mode != "valid" && mode != "broken")
		return driver_usage(d, "unknown mode '" + mode + "'");
	if (argc < 5)
		return driver_usage(d, "too few arguments");
	const bool only = std::strcmp(argv[2], "--only") == 0;
	std::uint64_t base = 0, files = 1;
	if (only && !decimal_argument(argv[3], UINT64_MAX, base))
		return driver_usage(d, std::string("bad file seed '") + argv[3] + "'");
	if (!only && !decimal_argument(argv[2], UINT64_MAX, base))
		return driver_usage(d, std::string("bad seed '") + argv[2] + "'");
	if (!only && (!decimal_argument(argv[3], 1000000, files) || files == 0))
		return driver_usage(d, std::string("bad file count '") + argv[3] + "'");
	std::vector<std::string> programs, names;
	for (int k = 4; k < argc; ++k) {
		if (access(argv[k], F_OK) != 0)
			return driver_usage(d, std::string("no program ") + argv[k]);
		programs.push_back(argv[k]);
		names.push_back(base_name(argv[k]));
	}

	program_runner runner(d.task);
	long finished = 0, stopped = 0;
	for (std::uint64_t i = 1; i <= files; ++i) {
		const std::uint64_t seed = only ? base : file_seed(base, i);
		random_source r(seed);
		const generated_file file = d.generate(r, mode == "broken");
		const std::string input = text_as_read(file.input);
		std::vector<std::string> problems;
		if (!file.tool_fault.empty())
			problems.push_back("tool fault: " + file.tool_fault);
		std::vector<run_result> runs;
		outcome want;
		for (std::size_t k = 0; k < programs.size(); ++k) {
			want = d.predict(input, names[k]);
			runs.push_back(runner.run(programs[k], file.input));
			for (const std::string &p : run_problems(d.task, want, runs.back()))
				problems.push_back(names[k] + ": " + p);
		}
		for (const std::string &p : disagreements(names, runs))
			problems.push_back(p);
		if (!problems.empty())
			return report_failure(d, mode, static_cast<long>(i), seed, file, want, problems, programs);
		(want.status == 0 ? finished : stopped) += 1;
	}
	std::cout << d.name << " " << mode << (only ? " --only " : " seed ") << base << ": " << files
	          << " files agree with the model (" << finished << " with status 0, " << stopped
	          << " stopped on bad input)\n";
	return 0;
}

#endif
