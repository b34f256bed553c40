// What the randomized test drivers share: the seeded generator, running the
// program under test in a fresh directory, reading and writing files, and
// keeping a failing input.
//
// For a Windows build, PROGRAM_RUNNER names a program that starts it (the
// wine wrapper) and PROGRAM_PLATFORM=windows says that it writes text with
// CR LF line ends and reads text files only up to a 0x1A byte.
#ifndef RANDOM_RUN_H
#define RANDOM_RUN_H

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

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

// Whether the program reads and writes Windows text files.
inline bool windows_text()
{
	const char *platform = std::getenv("PROGRAM_PLATFORM");
	return platform != nullptr && std::strcmp(platform, "windows") == 0;
}

// The part of an input file that a program reads: on Windows, text mode
// ends it at the first 0x1A byte.
inline std::string text_as_read(const std::string &input)
{
	return windows_text() ? input.substr(0, input.find('\x1a')) : input;
}

// The "LINE:COLUMN" of byte `offset` of an input file as a program reads
// it, counted from 1, columns in bytes. LF, CR and CR LF each end a line.
// Windows text mode reads CR LF as LF, and so a CR that ends a line there
// may be followed by a CR LF that then reads as the LF of the pair.
inline std::string line_column(const std::string &input, std::size_t offset)
{
	long line = 1, column = 1;
	char before = '\0';
	for (std::size_t i = 0; i < offset && i < input.size(); ++i) {
		const char c = input[i];
		if (windows_text() && c == '\r' && i + 1 < input.size() && input[i + 1] == '\n')
			continue;
		if (c == '\r' || (c == '\n' && before != '\r')) {
			line++;
			column = 1;
		} else if (c != '\n') {
			column++;
		}
		before = c;
	}
	return std::to_string(line) + ":" + std::to_string(column);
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

// A string with its bytes made visible: C escapes for anything that is not
// printable ASCII, cut after 120 bytes.
inline std::string quote(const std::string &s)
{
	std::string q = "\"";
	for (std::size_t i = 0; i < s.size() && i < 120; ++i) {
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
	return q + (s.size() > 120 ? "\"..." : "\"");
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
			alarm(60); // a program stuck in a loop dies of SIGALRM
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

// Keeps a failing input in the current directory as DRIVER-MODE-SEED-FILE.in
// and returns its path.
inline std::string keep_failing_input(const std::string &driver, const std::string &mode, std::uint64_t seed, long file,
                                      const std::string &input)
{
	std::string name = driver + "-" + mode + "-" + std::to_string(seed) + "-" + std::to_string(file) + ".in";
	write_file(name, input);
	char cwd[4096];
	return std::string(getcwd(cwd, sizeof cwd) != nullptr ? cwd : ".") + "/" + name;
}

#endif
