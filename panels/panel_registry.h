#pragma once
// The table of the dock panels, one row per PanelKind: its shape (title, sizes, dock area)
// and the factory that makes it. The main window creates, finds and removes every panel
// through it and holds the open panels in a PanelRegistry, one guarded pointer per kind.
//
// A panel on this pattern:
// - derives from FramedPanel<Ui_MyControl> (or from PanelBase directly); its form record
//   derives from Ui_PanelFrame and calls setupFrame/retranslateFrame with its kind;
// - overrides refreshFromView() when the interface update has to refill it (it calls the
//   panel's own initialize/initFields); the default does nothing;
// - reaches another panel only through otherPanel<OtherControl>(view, PanelKind::Other),
//   which is null while that panel is closed;
// - is added as a PanelKind value (view/main_window_link.h) and one row in kPanelRows
//   (panel_registry.cpp), with its own file pair in panels/.
#include "panels/panel_base.h"
#include "panels/panel_frame.h"
#include "view/main_window_link.h"

#include <QPointer>

#include <array>

using PanelFactory = PanelBase* (*)(QWidget* parent, GLWidget* view);

struct PanelRow {
    PanelKind kind;
    PanelShape shape;
    PanelFactory create;
};

constexpr int kPanelKinds = int(PanelKind::Neighbours) + 1;

// Every row, in the order of PanelKind.
const std::array<PanelRow, kPanelKinds>& panelRows();
const PanelRow& panelRow(PanelKind kind);

// The open panels, at most one per kind. A panel deleted elsewhere reads as closed.
class PanelRegistry {
public:
    PanelBase* at(PanelKind kind) const { return panels[index(kind)]; }
    template <class Panel>
    Panel* get(PanelKind kind) const
    {
        return qobject_cast<Panel*>(at(kind));
    }
    void put(PanelKind kind, PanelBase* panel) { panels[index(kind)] = panel; }
    // The panel of that kind, which the registry no longer holds; null when none is open.
    PanelBase* take(PanelKind kind);

private:
    static int index(PanelKind kind) { return int(kind); }
    std::array<QPointer<PanelBase>, kPanelKinds> panels;
};

// A typed name for one kind's place in a registry: reads like a plain panel pointer and is
// null while that panel is closed.
template <class Panel>
class PanelPointer {
public:
    PanelPointer(const PanelRegistry& registry, PanelKind kind) : registry(&registry), kind(kind) {}
    PanelPointer(const PanelPointer&) = delete;
    PanelPointer& operator=(const PanelPointer&) = delete;

    Panel* get() const { return registry->get<Panel>(kind); }
    operator Panel*() const { return get(); }
    operator QPointer<Panel>() const { return get(); }
    Panel* operator->() const { return get(); }

private:
    const PanelRegistry* registry;
    PanelKind kind;
};

// The open panel of that kind as seen from another panel, or null.
template <class Panel>
Panel* otherPanel(const GLWidget* view, PanelKind kind)
{
    const MainWindowLink* host = view ? view->getMainWindow() : nullptr;
    return host ? qobject_cast<Panel*>(host->panel(kind)) : nullptr;
}
