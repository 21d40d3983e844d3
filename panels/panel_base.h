#pragma once
// What the main window and the other panels know of any dock panel: the view it is bound
// to and the refresh that the interface update asks of a panel that stays open.
#include "view/gl_widget.h"

#include <QDockWidget>
#include <QPointer>

class PanelBase : public QDockWidget {
    Q_OBJECT
public:
    // Guarded: in the window's teardown the view goes before the panels.
    QPointer<GLWidget> view;

    // Refills the panel from the current model when the interface follows a new state.
    // A panel without such a refresh does nothing here.
    virtual void refreshFromView() {}

    // A panel that follows its contents is as large as its texts need, and no smaller than
    // its size in the panel table; the others keep fixed limits.
    bool followsContents = false;
    QSize sizeHint() const override;

    ~PanelBase() override;

protected:
    // The view is bound by the panel once its form is built.
    explicit PanelBase(QWidget* parent);
};
