/*
 * Runs a program as a child process and collects its output in a file. The constructor forks and
 * execs; after that, Running() polls without blocking, and Wait(), Kill() and WaitForOutput()
 * build on it. Whichever call reaps the child stores its status in _status, which marks the pid as
 * finished.
 */
#include "tests/e2e/child_process.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace OstrikE2e
{

namespace
{

// How often a wait looks again: children are real processes on a real clock.
constexpr std::chrono::milliseconds Tick{10};

}  // namespace

ChildProcess::ChildProcess(std::vector<std::string> arguments,
                           std::vector<std::pair<std::string, std::string>> environment,
                           std::filesystem::path output)
    : _output(std::move(output))
{
    std::vector<char*> argv;
    for (auto& argument : arguments)
        argv.push_back(argument.data());
    // execv needs a null-terminated array; the other pointers borrow from `arguments`, which
    // outlives the call.
    argv.push_back(nullptr);
    _pid = ::fork();
    if (_pid == 0)
    {
        const int fd = ::open(_output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0)
            std::_Exit(126);
        ::dup2(fd, STDOUT_FILENO);
        ::dup2(fd, STDERR_FILENO);
        ::close(fd);
        for (const auto& [name, value] : environment)
            ::setenv(name.c_str(), value.c_str(), 1);
        ::execv(argv[0], argv.data());
        // Reached only when execv fails. _Exit skips the exit handlers and stream buffers copied
        // from the parent.
        std::_Exit(127);
    }
}

ChildProcess::~ChildProcess()
{
    Kill();
}

bool ChildProcess::Running()
{
    // A failed fork leaves _pid at -1, which must never reach kill(), where it means every
    // process. A reaped pid may be reused, so it isn't queried again.
    if (_pid <= 0 || _status)
        return false;
    int status = 0;
    const pid_t done = ::waitpid(_pid, &status, WNOHANG);
    if (done == 0)
        return true;
    // Exit code 2 gives 2, SIGKILL gives 128 + 9 = 137, and a failed waitpid gives -1.
    _status = done == _pid && WIFEXITED(status)     ? WEXITSTATUS(status)
              : done == _pid && WIFSIGNALED(status) ? 128 + WTERMSIG(status)
                                                    : -1;
    return false;
}

std::optional<int> ChildProcess::Wait(std::chrono::milliseconds bound)
{
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (Running())
    {
        if (std::chrono::steady_clock::now() > deadline)
        {
            Kill();
            return std::nullopt;
        }
        std::this_thread::sleep_for(Tick);
    }
    return _status;
}

void ChildProcess::Kill()
{
    if (Running())
    {
        ::kill(_pid, SIGKILL);
        int status = 0;
        ::waitpid(_pid, &status, 0);
        _status = 128 + SIGKILL;
    }
}

std::string ChildProcess::Output() const
{
    std::ifstream in(_output, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool ChildProcess::WaitForOutput(const std::string& text, std::chrono::milliseconds bound)
{
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (Output().find(text) == std::string::npos)
    {
        // The child may write the text and end after the loop's last read, so the file is read
        // once more.
        if (!Running() || std::chrono::steady_clock::now() > deadline)
            return Output().find(text) != std::string::npos;
        std::this_thread::sleep_for(Tick);
    }
    return true;
}

}  // namespace OstrikE2e
