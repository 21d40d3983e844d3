#include "app/build_info.h"

// The definitions come from CMake for this file only, so that a new version recompiles
// nothing else.
#ifndef TALVEX_VERSION
#define TALVEX_VERSION ""
#endif
#ifndef TALVEX_BUILD_NUMBER
#define TALVEX_BUILD_NUMBER ""
#endif

namespace {
BuildStamp stamp{"", "", ""};
}  // namespace

void setBuildStamp(const BuildStamp& given) { stamp = given; }

QString programVersion() { return QStringLiteral(TALVEX_VERSION); }

BuildInfo buildInfo()
{
    return {TALVEX_BUILD_NUMBER, stamp.buildTime, stamp.commitId, stamp.commitTime, __TIME__, __DATE__};
}
