/*
 * Simulates the review flow: both calls fix their scripted result when made and deliver it through
 * `answers`.
 */
#include "engine/services/review.h"

#include <array>
#include <utility>

namespace Engine
{

std::string_view ToString(ReviewErrorCode code)
{
    static constexpr std::array<std::string_view, 5> Names = {
        "NoError", "PlayStoreNotFound", "InvalidRequest", "ErrorRequestingFlow", "ErrorLaunchingFlow"};
    // A negative code turns into a very large index, so one comparison covers both ends.
    auto index = static_cast<std::size_t>(code);
    return index < Names.size() ? Names[index] : std::string_view("Unknown");
}

void LocalReviewManager::RequestReviewFlow(RequestCallback onDone)
{
    // A refused request uses up an id too: if the first is refused, the next granted flow has id
    // 2.
    int id = ++_requests;
    auto error = requestError;
    answers.Answer(
        [onDone = std::move(onDone), id, error]
        {
            if (!onDone)
                return;
            if (error == ReviewErrorCode::NoError)
                onDone(error, ReviewInfo{id});
            else
                onDone(error, std::nullopt);
        });
}

void LocalReviewManager::LaunchReviewFlow(std::optional<ReviewInfo> info, LaunchCallback onDone)
{
    // Recorded at the call, even when the answer is held or reports an error.
    _launches.push_back(info);
    auto error = launchError;
    answers.Answer(
        [onDone = std::move(onDone), error]
        {
            if (onDone)
                onDone(error);
        });
}

}  // namespace Engine
