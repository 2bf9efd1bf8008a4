/*
 * Fills in the build facts from compile-time macros and keeps the quality level in range.
 */
#include "engine/services/application.h"

#include <algorithm>

namespace Engine
{

ApplicationInfo ApplicationInfo::FromBuild()
{
    ApplicationInfo info;
    info.version = OSTRIK_APP_VERSION;
    info.identifier = OSTRIK_APP_ID;
#ifdef OSTRIK_DEVELOPMENT
    info.isDevelopmentBuild = true;
#endif
    return info;
}

void DisplaySettings::SetQualityLevel(int level)
{
    // With two levels, 5 becomes 1 and -3 becomes 0.
    _qualityLevel = std::clamp(level, 0, QualityLevelCount - 1);
}

}  // namespace Engine
