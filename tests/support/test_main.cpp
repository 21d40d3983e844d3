// Test entry point: sets up Qt when a display is there, so that data tests run anywhere
// and GL and widget tests run under xvfb-run. Listing tests needs no display.
#include <gtest/gtest.h>

#include <QApplication>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <dlfcn.h>

namespace {
// Keeps Mesa's software driver mapped until exit: when it is unloaded with the last GL
// context, the leak checker can no longer name the driver's own allocations.
void pinGLDriver()
{
    for (const char* path : {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "swrast_dri.so"})
        if (dlopen(path, RTLD_LAZY | RTLD_NODELETE)) return;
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
        pinGLDriver();
        app = std::make_unique<QApplication>(argc, argv);
        std::setlocale(LC_NUMERIC, "C");
    }
    return RUN_ALL_TESTS();
}
