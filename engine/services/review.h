#pragma once

#include "engine/services/device_answers.h"

#include <functional>
#include <optional>
#include <string_view>

namespace Engine
{

enum class ReviewErrorCode : int
{
    NoError = 0,
    PlayStoreNotFound = 1,
    InvalidRequest = 2,
    ErrorRequestingFlow = 3,
    ErrorLaunchingFlow = 4,
};

std::string_view ToString(ReviewErrorCode code);

// The handle of one granted review flow.
struct ReviewInfo
{
    int id = 0;
};

// The platform's in-app review flow: ask for a flow, then launch it with what was granted.
class IReviewManager
{
public:
    using RequestCallback = std::function<void(ReviewErrorCode, std::optional<ReviewInfo>)>;
    using LaunchCallback = std::function<void(ReviewErrorCode)>;

    virtual ~IReviewManager() = default;
    virtual void RequestReviewFlow(RequestCallback onDone) = 0;
    // Launching without info is allowed; the platform decides what it shows.
    virtual void LaunchReviewFlow(std::optional<ReviewInfo> info, LaunchCallback onDone) = 0;
};

class LocalReviewManager final : public IReviewManager
{
public:
    void RequestReviewFlow(RequestCallback onDone) override;
    void LaunchReviewFlow(std::optional<ReviewInfo> info, LaunchCallback onDone) override;

    // Scripting: the answers the next calls get.
    ReviewErrorCode requestError = ReviewErrorCode::NoError;
    ReviewErrorCode launchError = ReviewErrorCode::NoError;
    DeviceAnswers answers;

    int Requests() const noexcept { return _requests; }
    // The info of each launch, in order (none when launched without).
    const std::vector<std::optional<ReviewInfo>>& Launches() const noexcept { return _launches; }

private:
    int _requests = 0;
    std::vector<std::optional<ReviewInfo>> _launches;
};

}  // namespace Engine
