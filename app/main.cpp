#include "app/build_info.h"
#include "app/startup.h"
#include "app/talvex.h"

#include <QApplication>
#include <QMessageBox>
#include <QDebug>
#include <QStringList>
#include <QTranslator>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int language = readLanguage(settingsFilePath());
    // The icons and the translation are linked in as resource objects of talvex_app and
    // register themselves.
    QTranslator qtTranslator;
    QTranslator ownTranslator;
    installTranslators(language, qtTranslator, ownTranslator);
    QApplication::setApplicationName("Talvex");
    QApplication::setApplicationVersion(programVersion());
    setBuildStamp(programBuildStamp());

    if (!openGLAvailable()) {
        qCritical().noquote() << "talvex:" << noOpenGLMessage();
        // A platform without windows to show (offscreen, minimal) cannot answer a box.
        const QString platform = QGuiApplication::platformName();
        if (platform != QLatin1String("offscreen") && platform != QLatin1String("minimal"))
            QMessageBox::critical(nullptr, QStringLiteral("Talvex"), noOpenGLMessage());
        return 1;
    }

    int result = 0;
    {
        Talvex window;
        // Decoded from the local 8-bit encoding, so non-ASCII paths open the right file;
        // QApplication has already taken its own options out.
        startWindow(window, QCoreApplication::arguments());
        result = app.exec();
    }
    return result;
}
