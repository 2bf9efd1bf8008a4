#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <sys/types.h>

namespace OstrikE2e
{

// A real executable run as a child, its stdout and stderr going to one file. Killed at the end of
// its scope if it still runs.
class ChildProcess
{
public:
    ChildProcess(std::vector<std::string> arguments,
                 std::vector<std::pair<std::string, std::string>> environment, std::filesystem::path output);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The exit status once it has ended within `bound`; nothing (and the child killed) when it has not.
    // A child ended by a signal gives 128 plus the signal.
    std::optional<int> Wait(std::chrono::milliseconds bound);
    void Kill();
    bool Running();

    // Everything it has written so far.
    std::string Output() const;
    // Waits up to `bound` until its output holds `text`; false when it ended or the time ran out first.
    bool WaitForOutput(const std::string& text, std::chrono::milliseconds bound);

private:
    pid_t _pid = -1;
    std::optional<int> _status;
    std::filesystem::path _output;
};

}  // namespace OstrikE2e
