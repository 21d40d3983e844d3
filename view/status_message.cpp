/*
 * Puts temporary text in the main window's status bar and brings back what it covered.
 * StatusMessage holds the covered text in the object itself, while a refusal note holds it in
 * properties of one timer per bar, where later notes and frame texts can find it. A note counts as
 * shown only while its timer runs and the bar still displays its text.
 */
#include "view/status_message.h"

#include "view/gl_widget.h"
#include "view/main_window_link.h"

#include <QMainWindow>
#include <QStatusBar>
#include <QTimer>

#include <optional>

namespace {
QStatusBar* windowStatusBar(const GLWidget* view)
{
    MainWindowLink* host = view ? view->getMainWindow() : nullptr;
    return host ? host->hostWindow()->statusBar() : nullptr;
}

// The timer of a bar's refusal note, a child of the bar; it carries the note and the
// message it covers, and runs while the note is up.
constexpr const char* kNoteTimer = "refusalNote";

QTimer* noteTimer(const QStatusBar* bar)
{
    return bar ? bar->findChild<QTimer*>(kNoteTimer, Qt::FindDirectChildrenOnly) : nullptr;
}

// The message a note that is still shown covers, or nothing.
std::optional<QString> coveredMessage(const QStatusBar* bar)
{
    const QTimer* timer = noteTimer(bar);
    if (!timer || !timer->isActive() || bar->currentMessage() != timer->property("note").toString())
        return std::nullopt;
    return timer->property("kept").toString();
}
}  // namespace

StatusMessage::StatusMessage(const GLWidget* view, const QString& text) : bar(windowStatusBar(view))
{
    if (!bar) return;
    kept = bar->currentMessage();
    bar->showMessage(text);
}

StatusMessage::~StatusMessage() { restore(); }

void StatusMessage::restore()
{
    if (restored) return;
    restored = true;
    // The bar may have been destroyed meanwhile; the QPointer is then null.
    if (bar) bar->showMessage(kept);
}

void showRefusal(const GLWidget* view, const QString& note)
{
    QStatusBar* bar = windowStatusBar(view);
    if (!bar) return;
    // If "Ready" stood before the first note, a second note gets "Ready" here, not the first
    // note's text.
    const QString kept = coveredMessage(bar).value_or(bar->currentMessage());
    QTimer* timer = noteTimer(bar);
    if (!timer) {
        timer = new QTimer(bar);
        timer->setObjectName(kNoteTimer);
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, timer, [timer] {
            auto* shown = static_cast<QStatusBar*>(timer->parent());
            if (shown->currentMessage() == timer->property("note").toString())
                shown->showMessage(timer->property("kept").toString());
        });
    }
    timer->setProperty("note", note);
    timer->setProperty("kept", kept);
    bar->showMessage(note);
    // Starting a running timer restarts it, so the newest note gets the full time.
    timer->start(kRefusalShownMs);
}

void showFrameStatus(QStatusBar* bar, const QString& text)
{
    // With no note up, coveredMessage is empty and equals no text, so even an empty frame text is
    // shown.
    if (!bar || coveredMessage(bar) == text) return;
    bar->showMessage(text);
}
