#pragma once
// Start-up steps: those that run before any window exists, then the window's own.
#include <QString>
#include <QStringList>

class QTranslator;
class Talvex;

// The settings file in the user's home folder.
QString settingsFilePath();
// The "language" key of group "Config": 1 (Russian) when the file or the key is missing.
int readLanguage(const QString& settingsPath);
// For language 1, loads Qt's own Russian texts and ours and installs both, even when a
// load fails (the English sources show then). Returns whether they were installed.
bool installTranslators(int language, QTranslator& qtTranslator, QTranslator& ownTranslator);

// Whether the view can draw here: the platform shows OpenGL widgets and a context of the
// view's format can be made. Without that Qt itself crashes when the window is shown, so
// the program says so and stops instead.
bool openGLAvailable();
// The message for a display without OpenGL, translated.
QString noOpenGLMessage();

// Shows the window, reads the settings (offering the last file only when no file is
// named) and opens the files named after the program, the last one first.
void startWindow(Talvex& window, const QStringList& arguments);
