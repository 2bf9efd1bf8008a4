#pragma once

#include <httplib.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace OstrikTest
{

// A loopback server on an ephemeral port, run on its own thread for the test's lifetime.
class LoopbackServer
{
public:
    LoopbackServer() { port = server.bind_to_any_port("127.0.0.1"); }
    void Start()
    {
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running())
        {
            std::this_thread::yield();
        }
    }
    ~LoopbackServer()
    {
        {
            std::lock_guard lock(mutex);
            released = true;
        }
        gate.notify_all();
        server.stop();
        if (thread.joinable())
        {
            thread.join();
        }
    }
    std::string Url(const std::string& path) const
    {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

    // Holds a handler until the server shuts down, standing in for a peer that never answers.
    void HoldUntilShutdown()
    {
        std::unique_lock lock(mutex);
        gate.wait(lock, [this] { return released; });
    }

    httplib::Server server;
    int port = 0;
    std::thread thread;
    std::mutex mutex;
    std::condition_variable gate;
    bool released = false;
};

}  // namespace OstrikTest
