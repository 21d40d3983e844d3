#pragma once
// A legacy GL context on an offscreen surface, made once with the application (widgets
// included) and kept for the whole process (run the GL benchmarks under a display, e.g.
// xvfb-run).
bool makeContextCurrent();
