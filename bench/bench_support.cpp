/*
 * Replaces the global new and delete of the program, so that two atomic counters follow the bytes
 * in use and their peak, and PeakMeter reads the peak as a difference from its own start.
 * Separately makes an offscreen compatibility-profile context current, creating the application on
 * the first call.
 */
#include "bench_support.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QSurfaceFormat>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

// Heap accounting: every allocation carries its size in front so that the bytes in use,
// and their peak since the last reset, can be reported.
namespace {
std::atomic<long long> heapInUse{0};
std::atomic<long long> heapPeak{0};
// Only a size_t is stored, but a whole maximum alignment is reserved so that the pointer handed
// out stays aligned: with 16, a request for 100 bytes takes 116 and returns block + 16.
constexpr std::size_t kHeader = alignof(std::max_align_t);

void* countedAlloc(std::size_t n)
{
    void* block = std::malloc(n + kHeader);
    if (!block) throw std::bad_alloc();
    *static_cast<std::size_t*>(block) = n;
    const long long now = heapInUse += static_cast<long long>(n);
    long long peak = heapPeak.load();
    // A failed exchange reloads peak, so the loop ends once this total is stored or another thread
    // has stored one at least as high.
    while (now > peak && !heapPeak.compare_exchange_weak(peak, now)) {
    }
    return static_cast<char*>(block) + kHeader;
}

void countedFree(void* p)
{
    if (!p) return;
    void* block = static_cast<char*>(p) - kHeader;
    heapInUse -= static_cast<long long>(*static_cast<std::size_t*>(block));
    std::free(block);
}

}  // namespace

// The peak is shared: a new meter restarts it for an older one still alive.
PeakMeter::PeakMeter() : base_(heapInUse.load()) { heapPeak = base_; }
long long PeakMeter::extra() const { return heapPeak.load() - base_; }

void* operator new(std::size_t n) { return countedAlloc(n); }
void* operator new[](std::size_t n) { return countedAlloc(n); }
void operator delete(void* p) noexcept { countedFree(p); }
void operator delete[](void* p) noexcept { countedFree(p); }
void operator delete(void* p, std::size_t) noexcept { countedFree(p); }
void operator delete[](void* p, std::size_t) noexcept { countedFree(p); }

double megabytes(long long bytes) { return bytes / (1024.0 * 1024.0); }

bool makeContextCurrent()
{
    static int argc = 1;
    static char name[] = "talvex_bench";
    static char* argv[] = {name, nullptr};
    static QOpenGLContext* context = nullptr;
    static QOffscreenSurface* surface = nullptr;
    if (!context) {
        new QGuiApplication(argc, argv);
        QSurfaceFormat format;
        format.setRenderableType(QSurfaceFormat::OpenGL);
        format.setProfile(QSurfaceFormat::CompatibilityProfile);
        format.setOption(QSurfaceFormat::DeprecatedFunctions);
        context = new QOpenGLContext;
        context->setFormat(format);
        context->create();
        surface = new QOffscreenSurface;
        surface->setFormat(context->format());
        surface->create();
    }
    return context->isValid() && context->makeCurrent(surface);
}
