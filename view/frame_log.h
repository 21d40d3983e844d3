#pragma once
// Launch timing for the whole-road benchmark (bench/first_frame.sh). With
// TALVEX_FIRST_FRAME_LOG set, the view writes one line to standard error when the first
// frame that shows a model has reached the screen; with TALVEX_QUIT_WHEN_IDLE=ms as well,
// it then counts frames until none has come for that long, writes the count and quits.
#include <QObject>
#include <QTimer>

class FrameLog : public QObject {
public:
    FrameLog();
    // After every frame; showsModel when the frame drew at least one model.
    void frameDrawn(bool showsModel);
    // After the window showed the view's latest frame.
    void frameShown();

private:
    bool logFirstFrame = false;
    bool modelDrawn = false;
    bool firstFrameShown = false;
    int frames = 0;
    int framesToModel = 0;
    QTimer idle;
};
