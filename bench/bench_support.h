#pragma once
// What several benchmarks share: heap accounting and a legacy GL context.

// Peak heap above what was in use when the meter was made; every new and delete of the
// benchmark binary is counted.
class PeakMeter {
public:
    PeakMeter();
    long long extra() const;

private:
    long long base_;
};

double megabytes(long long bytes);

// A legacy GL context on an offscreen surface, made once and kept for the whole process
// (run under a display, e.g. xvfb-run).
bool makeContextCurrent();
