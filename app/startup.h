#pragma once
// Start-up steps that run before any window exists.
#include <QString>

class QTranslator;

// The settings file in the user's home folder.
QString settingsFilePath();
// The "language" key of group "Config": 1 (Russian) when the file or the key is missing.
int readLanguage(const QString& settingsPath);
// For language 1, loads Qt's own Russian texts and ours and installs both, even when a
// load fails (the English sources show then). Returns whether they were installed.
bool installTranslators(int language, QTranslator& qtTranslator, QTranslator& ownTranslator);
