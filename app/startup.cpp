/*
 * Runs the steps around opening the window: language and translators, a check that OpenGL works,
 * then showing the window and loading files. The translators and the check need the application
 * object, and noOpenGLMessage comes out translated only if the translators were installed first.
 * The caller owns both translators and must keep them alive while their texts are used.
 */
#include "app/startup.h"

#include "app/talvex.h"
#include "view/frame_hold.h"
#include "view/gl_widget.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QOpenGLContext>
#include <QSurfaceFormat>
#include <QSettings>
#include <QTranslator>

QString settingsFilePath() { return QDir::homePath() + "/.Talvex/config.ini"; }

int readLanguage(const QString& settingsPath)
{
    QSettings settings(settingsPath, QSettings::IniFormat);
    settings.beginGroup("Config");
    // Text that is not a number gives 0, which installTranslators treats as no translation.
    const int language = settings.value("language", 1).toInt();
    settings.endGroup();
    return language;
}

bool installTranslators(int language, QTranslator& qtTranslator, QTranslator& ownTranslator)
{
    if (language != 1) return false;
    const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!qtTranslator.load("qt_ru", qtFolder)) qDebug() << "Cannot load qt_ru from" << qtFolder;
    QCoreApplication::installTranslator(&qtTranslator);
    if (!ownTranslator.load(":/ru_translate")) qDebug() << "Cannot load :/ru_translate";
    // Installed last, so its texts are looked up before Qt's.
    QCoreApplication::installTranslator(&ownTranslator);
    return true;
}

bool openGLAvailable()
{
    // These platforms show no OpenGL widget, whatever contexts they can make.
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) return false;
    QOpenGLContext probe;
    probe.setFormat(GLWidget::viewFormat());
    return probe.create();
}

QString noOpenGLMessage()
{
    return QCoreApplication::translate("Talvex", "Talvex needs OpenGL to draw its view, and this display offers none.");
}

void startWindow(Talvex& window, const QStringList& arguments)
{
    {
        // The window lays out its panels as it is shown: one frame, once that is done.
        const FrameHold hold(window.ui.glWidget);
        window.show();
    }
    window.loadSettings(arguments.size() == 1);
    // Entry 0 is the program's name. With program, a, b the size is 3: i = 1 loads b, then i = 2
    // loads a.
    for (int i = 1; i < arguments.size(); ++i) window.loadFile(arguments.at(arguments.size() - i));
}
