// What the randomized test drivers share about the program under test: how
// it is started and how a Windows build's text output is read back.
//
// For a Windows build, PROGRAM_RUNNER names the command that starts it
// (wine) and PROGRAM_PLATFORM=windows says that it writes text with CR LF
// line ends and reads text files only up to a 0x1A byte.
#ifndef PROGRAM_PLATFORM_H
#define PROGRAM_PLATFORM_H

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

// In a child process: replaces it with PROGRAM, through PROGRAM_RUNNER
// when that is set; exits with 127 when neither can be started.
[[noreturn]] inline void exec_program(const std::string &program)
{
	const char *runner = std::getenv("PROGRAM_RUNNER");
	if (runner != nullptr && *runner != '\0')
		execlp(runner, runner, program.c_str(), static_cast<char *>(nullptr));
	else
		execl(program.c_str(), program.c_str(), static_cast<char *>(nullptr));
	_exit(127);
}

// Whether the program reads and writes Windows text files.
inline bool windows_text()
{
	const char *platform = std::getenv("PROGRAM_PLATFORM");
	return platform != nullptr && std::strcmp(platform, "windows") == 0;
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

#endif
