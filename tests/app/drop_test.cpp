// Files and folders dropped on the view open through the main window's road.
#include "session_fixture.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace {
// Straight to the view's handler: the application delivers drops only while a drag runs.
void deliver(GLWidget& view, QEvent& event) { static_cast<QObject&>(view).event(&event); }

// The event keeps only a pointer to the mime data, so this local must outlive the handler;
// deliver() runs the handler before returning.
void drop(GLWidget& view, const QList<QUrl>& urls)
{
    QMimeData data;
    data.setUrls(urls);
    QDropEvent event(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    deliver(view, event);
}

bool entered(GLWidget& view, QMimeData& data)
{
    QDragEnterEvent event(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Clearing the accepted flag first means a true result can come only from the view's handler.
    event.ignore();
    deliver(view, event);
    return event.isAccepted();
}
}  // namespace

TEST(Drop, AFolderOpensItsVisibleFilesInNameOrder)
{
    Session s;
    s.show();
    // b is written before a, so name order differs from creation order. The dot file, and the file
    // inside a folder that itself ends in .off, must both stay out.
    const QString b = s.writeFile("b.off", squareOff());
    const QString a = s.writeFile("a.off", squareOff());
    s.writeFile(".c.off", squareOff());
    QDir(s.path("")).mkpath("sub.off");
    s.writeFile("sub.off/d.off", squareOff());
    drop(s.view(), {QUrl::fromLocalFile(s.path(""))});
    EXPECT_EQ(s.loadedFiles(), QStringList({a, b}));
    // Files load a then b, so the last one is current, while the recent list runs newest first:
    // {b, a}.
    EXPECT_EQ(s.window().curFile, b);
    EXPECT_EQ(s.window().recentFiles, QStringList({b, a}));
    EXPECT_EQ(s.window().lastDir, QFileInfo(a).absolutePath());
    EXPECT_TRUE(s.status().isEmpty());
    EXPECT_TRUE(Session::cursorIsNormal());
}

TEST(Drop, FilesOpenInTheOrderOfTheDropAndOtherURLsAreSkipped)
{
    Session s;
    s.show();
    const QString a = s.writeFile("a.off", squareOff());
    const QString b = s.writeFile("b.off", squareOff());
    // Here b comes before a, so sorting by name would fail, and the web address sits between them
    // to show that skipping it does not end the drop.
    drop(s.view(), {QUrl::fromLocalFile(b), QUrl("http://example.org/model.off"), QUrl::fromLocalFile(a)});
    EXPECT_EQ(s.loadedFiles(), QStringList({b, a}));
    EXPECT_TRUE(s.dialogs.of("message").isEmpty());
}

TEST(Drop, OnlyAListOfURLsIsAccepted)
{
    Session s;
    s.show();
    QMimeData text;
    text.setText("/tmp/model.off");
    EXPECT_FALSE(entered(s.view(), text));
    QMimeData urls;
    urls.setUrls({QUrl::fromLocalFile("/tmp/model.off")});
    EXPECT_TRUE(entered(s.view(), urls));
}
