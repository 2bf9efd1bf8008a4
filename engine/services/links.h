#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

// Starts an outside program from an argument vector. Never through a shell, so nothing in an
// argument is ever interpreted.
class IProcessLauncher
{
public:
    virtual ~IProcessLauncher() = default;
    // argv[0] is the program, looked up on PATH. True when the program was started.
    virtual bool Launch(const std::vector<std::string>& argv) = 0;
};

// The real launcher: posix_spawnp, children reaped without blocking.
class SpawnProcessLauncher final : public IProcessLauncher
{
public:
    SpawnProcessLauncher() = default;
    SpawnProcessLauncher(const SpawnProcessLauncher&) = delete;
    SpawnProcessLauncher& operator=(const SpawnProcessLauncher&) = delete;
    ~SpawnProcessLauncher() override;

    bool Launch(const std::vector<std::string>& argv) override;

    // Reaps children that have ended; returns how many are still running.
    std::size_t Reap();

private:
    std::vector<int> _children;
};

// Stands in for the launcher in tests: records each argument vector, starts nothing.
class RecordingProcessLauncher final : public IProcessLauncher
{
public:
    bool Launch(const std::vector<std::string>& argv) override
    {
        launches.push_back(argv);
        return succeed;
    }

    std::vector<std::vector<std::string>> launches;
    bool succeed = true;
};

// True for the links the game may hand to the system: "http://" and "https://" pages with a
// host, "mailto:" addresses, and an application's store page ("market://details?id=" + id).
// Control characters are refused everywhere.
bool IsOpenableLink(std::string_view url);

// True for "http://" and "https://" pages with a host and no control characters.
bool IsWebLink(std::string_view url);

// Opens links in the browser or the mail client, refusing every other kind of address.
class LinkOpener
{
public:
    explicit LinkOpener(std::shared_ptr<IProcessLauncher> launcher, std::string program = "xdg-open");

    // False when the link is refused or the system could not be asked.
    bool OpenURL(const std::string& url);

    // The link of an application's page in the platform store.
    static std::string StorePageLink(std::string_view applicationId);

    // What is handed to the system: spaces percent-encoded, and the store page as its web address
    // (a desktop has no store application to take "market:" links).
    static std::string SystemLink(std::string_view url);

private:
    std::shared_ptr<IProcessLauncher> _launcher;
    std::string _program;
};

}  // namespace Engine
