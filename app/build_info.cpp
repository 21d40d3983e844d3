#include "app/build_info.h"

// The definitions come from CMake for this file only, so that a new build time recompiles
// nothing else.
#ifndef TALVEX_BUILD_NUMBER
#define TALVEX_BUILD_NUMBER ""
#endif
#ifndef TALVEX_BUILD_TIME
#define TALVEX_BUILD_TIME ""
#endif
#ifndef TALVEX_COMMIT_ID
#define TALVEX_COMMIT_ID ""
#endif
#ifndef TALVEX_COMMIT_TIME
#define TALVEX_COMMIT_TIME ""
#endif

BuildInfo buildInfo()
{
    return {TALVEX_BUILD_NUMBER, TALVEX_BUILD_TIME, TALVEX_COMMIT_ID, TALVEX_COMMIT_TIME, __TIME__, __DATE__};
}
