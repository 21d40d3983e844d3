// Test entry point: sets up Qt when a display is there, so that data tests run anywhere
// and GL and widget tests run under xvfb-run. Listing tests needs no display.
#include <gtest/gtest.h>

#include <QApplication>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <dlfcn.h>
#include <chrono>
#include <thread>
#include <xcb/xcb.h>

#if defined(__SANITIZE_ADDRESS__)
// The runtime's own __tls_get_addr hook guesses the extent of a dynamic TLS block from a
// header it expects 16 bytes before a block that starts 16 bytes past a page boundary.
// The GL driver's blocks land there now and then, with no such header: the leak checker
// then scans a made-up range at exit and crashes. Dynamic TLS belongs to the libraries
// loaded at run time (GL driver, platform plugins), none of it ours.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
#endif

namespace {
// Keeps Mesa's software driver mapped until exit: when it is unloaded with the last GL
// context, the leak checker can no longer name the driver's own allocations.
void pinGLDriver()
{
    for (const char* path : {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "swrast_dri.so"})
        if (dlopen(path, RTLD_LAZY | RTLD_NODELETE)) return;
}

// Under heavy load the X server may refuse a connection for a moment, and Qt treats a
// refused display as fatal: wait until a full connection succeeds before Qt tries.
void waitForDisplay()
{
    for (int attempt = 0; attempt < 50; ++attempt) {
        xcb_connection_t* c = xcb_connect(nullptr, nullptr);
        const bool ok = xcb_connection_has_error(c) == 0;
        xcb_disconnect(c);
        if (ok) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(100 + 20 * attempt));
    }
}
}  // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    bool listing = false;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0) listing = true;
    std::unique_ptr<QApplication> app;
    const bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("QT_QPA_PLATFORM");
    if (!listing && display) {
        if (std::getenv("DISPLAY")) waitForDisplay();
        pinGLDriver();
        app = std::make_unique<QApplication>(argc, argv);
        std::setlocale(LC_NUMERIC, "C");
    }
    return RUN_ALL_TESTS();
}
