#pragma once
// What every dock panel shares: its row of the panel table (title, sizes, dock areas),
// the frame part of its form, and the services by which panels reach the models and the
// main window.
#include "panels/panel_base.h"
#include "view/main_window_link.h"
#include "view/status_message.h"

#include <QPointer>
#include <QSize>
#include <QSizePolicy>
#include <QString>

class ModelClass;
class QAction;
class QGridLayout;

struct PanelShape {
    const char* className;  // object name and translation context
    const char* title;
    QSize size;
    QSize minimum;
    QSize maximum;
    QSizePolicy::Policy horizontal;
    QSizePolicy::Policy vertical;
    bool leftRightOnly;
    Qt::DockWidgetArea area;
    bool listensToFeatures;  // the window lays out again when its features change
    bool hiddenAfterDocking;
};

const PanelShape& panelShape(PanelKind kind);

// A docked panel's least size: its shape's, wider where a panel that follows its texts needs
// room for its title. Floating adds the frame to a panel's least size, and docking back does
// not take it off again: the window sets it anew then.
void keepDockedLeastSize(QDockWidget* dock, PanelKind kind);

// The part of every form record that the frame builds.
struct Ui_PanelFrame {
    QWidget* dockWidgetContents = nullptr;

    // Object name, size, policy, limits and allowed areas, then the empty contents widget.
    void setupFrame(QDockWidget* dock, PanelKind kind);
    void retranslateFrame(QDockWidget* dock, PanelKind kind);
};

// A form widget under its object name; the panel's layout gives it its place.
template <class Widget>
Widget* formWidget(QWidget* parent, const char* name)
{
    auto* widget = new Widget(parent);
    widget->setObjectName(name);
    return widget;
}

// A panel's contents laid out in rows from top to bottom. A row of one widget spans the
// panel; a row of two is a label and its field, or two buttons, side by side. Widgets that
// take turns at one place (one of them is hidden) share a row. The rows keep their natural
// height: spare height goes below the last row, or to the row marked to stretch (a list).
class FormRows {
public:
    explicit FormRows(QWidget* contents);
    ~FormRows();
    FormRows& row(QWidget* first, QWidget* second = nullptr);
    // The row just added again, for a widget that takes turns with the one there.
    FormRows& sharing(QWidget* first, QWidget* second = nullptr);
    FormRows& stretch();

private:
    void place(int at, QWidget* first, QWidget* second);
    QGridLayout* grid;
    int rows = 0;
    bool stretched = false;
};

// The form of a panel whose contents are still empty.
template <PanelKind Kind>
struct Ui_EmptyPanel : Ui_PanelFrame {
    void setupUi(QDockWidget* dock)
    {
        setupFrame(dock, Kind);
        dock->setWidget(dockWidgetContents);
        retranslateUi(dock);
        QMetaObject::connectSlotsByName(dock);
    }
    void retranslateUi(QDockWidget* dock) { retranslateFrame(dock, Kind); }
};

// A panel bound to the view, with its form record built at construction.
template <class Form>
class FramedPanel : public PanelBase {
public:
    Form* ui;

protected:
    FramedPanel(QWidget* parent, GLWidget* view_) : PanelBase(parent), ui(new Form)
    {
        ui->setupUi(this);
        view = view_;
    }
    ~FramedPanel() override { delete ui; }
};

// The refresh after a panel changed what a model shows: colours rebuilt at the next
// update, the IJK slice reset (or taken from the IJK panel's spins with followSlices),
// and the model's view data refreshed.
void refreshModel(GLWidget* view, ModelClass* model, bool followSlices);
// The view repainted, or the Colour-size panel's redraw of the coloured lines while
// View Color Lines is checked and colorLines asks for it.
void redrawView(GLWidget* view, bool colorLines);

// Keeps the status message while a panel builds a model, showing "Building model..."
// in the panel's own translation; the message comes back at restore() or at the end.
class BuildingStatus : public StatusMessage {
public:
    BuildingStatus(QDockWidget* panel, GLWidget* view);
};

// A model a panel built joins the list under its source and becomes current; the status
// comes back and the view is redrawn.
void addBuiltModel(GLWidget* view, ModelClass* model, ModelClass* source, BuildingStatus& status);
// "Warning" / "There is no points" in the panel's own translation.
void warnNoPoints(QDockWidget* panel);

// The main window's action of that object name, or null.
QAction* windowAction(const GLWidget* view, const char* objectName);

// A point or direction as "x;y;z". Reading drops empty parts and changes the target
// only when exactly three remain; a part that is not a number reads as 0.
bool readPointText(const QString& text, double target[3]);
// Fixed notation with the decimals of each component.
QString pointText(const double p[3], int decimalsX = 2, int decimalsY = 2, int decimalsZ = 2);
