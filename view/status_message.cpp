#include "view/status_message.h"

#include "view/gl_widget.h"
#include "view/main_window_link.h"

#include <QMainWindow>
#include <QStatusBar>

StatusMessage::StatusMessage(const GLWidget* view, const QString& text)
{
    MainWindowLink* host = view ? view->getMainWindow() : nullptr;
    if (!host) return;
    bar = host->hostWindow()->statusBar();
    kept = bar->currentMessage();
    bar->showMessage(text);
}

StatusMessage::~StatusMessage() { restore(); }

void StatusMessage::restore()
{
    if (restored) return;
    restored = true;
    if (bar) bar->showMessage(kept);
}
