#pragma once
// A main window for a view on its own: it offers no panels and names a last folder.
#include "view/main_window_link.h"

#include <QMainWindow>

class StandInWindow : public QMainWindow, public MainWindowLink {
    Q_OBJECT
    Q_INTERFACES(MainWindowLink)
public:
    QMainWindow* hostWindow() override { return this; }
    QDockWidget* panel(PanelKind) const override { return nullptr; }
    void createPanel(PanelKind) override {}
    void removePanel(PanelKind) override {}
    void removeSelectedModels() override {}
    QString lastFolder() const override { return folder; }

    QString folder;
};
