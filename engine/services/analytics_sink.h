#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace Engine
{

// One named parameter of an analytics event: an integer, a real or a text.
struct AnalyticsParameter
{
    using Value = std::variant<std::int64_t, double, std::string>;

    std::string name;
    Value value;

    bool operator==(const AnalyticsParameter&) const = default;
};

struct AnalyticsEvent
{
    std::string name;
    std::vector<AnalyticsParameter> parameters;

    bool operator==(const AnalyticsEvent&) const = default;
};

// Where the game's analytics events go. The service's own failures are never seen by the caller.
class IAnalyticsSink
{
public:
    virtual ~IAnalyticsSink() = default;
    virtual void LogEvent(const std::string& name) = 0;
    virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
};

// Keeps every event, in the order sent, for tests and headless runs.
class RecordingAnalyticsSink final : public IAnalyticsSink
{
public:
    void LogEvent(const std::string& name) override { _events.push_back({name, {}}); }
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override
    {
        _events.push_back({name, parameters});
    }

    const std::vector<AnalyticsEvent>& Events() const noexcept { return _events; }
    void Clear() { _events.clear(); }

private:
    std::vector<AnalyticsEvent> _events;
};

}  // namespace Engine
