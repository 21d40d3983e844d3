/*
 * Measures launch time from the view's frames: frameDrawn counts them and notes the first with a
 * model, frameShown then stamps that one once, and the idle timer ends the run.
 */
#include "view/frame_log.h"

#include <QCoreApplication>

#include <cstdio>
#include <ctime>

FrameLog::FrameLog()
{
    logFirstFrame = qEnvironmentVariableIsSet("TALVEX_FIRST_FRAME_LOG");
    bool ok = false;
    const int idleMs = qEnvironmentVariableIntValue("TALVEX_QUIT_WHEN_IDLE", &ok);
    if (!logFirstFrame || !ok || idleMs <= 0) return;
    idle.setSingleShot(true);
    idle.setInterval(idleMs);
    connect(&idle, &QTimer::timeout, this, [this] {
        std::fprintf(stderr, "talvex-frames %d\n", frames);
        QCoreApplication::quit();
    });
}

void FrameLog::frameDrawn(bool showsModel)
{
    if (!logFirstFrame) return;
    ++frames;
    if (showsModel && !modelDrawn) {
        modelDrawn = true;
        framesToModel = frames;
    }
    // Starting an active timer restarts it, so every further frame puts the quit off by the full
    // interval.
    if (firstFrameShown && idle.isActive()) idle.start();
}

void FrameLog::frameShown()
{
    if (!logFirstFrame || !modelDrawn || firstFrameShown) return;
    firstFrameShown = true;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::fprintf(stderr, "talvex-first-frame %lld.%06ld frame %d\n", static_cast<long long>(now.tv_sec),
                 now.tv_nsec / 1000, framesToModel);
    // The interval stays 0 unless the constructor set it.
    if (idle.interval() > 0) idle.start();
}
