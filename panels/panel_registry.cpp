/*
 * Ties each panel kind to the shape of its dock and the function that builds it. A lookup turns
 * the kind into its integer value and takes the row at that position, so row order alone decides
 * which class a kind gets. The registry of open panels indexes its slots by the same integer, but
 * only the slots change while the program runs.
 */
#include "panels/panel_registry.h"

#include "panels/color_size_control.h"
#include "panels/function_control.h"
#include "panels/gradient_control.h"
#include "panels/ijk_control.h"
#include "panels/intersect_control.h"
#include "panels/iso_control.h"
#include "panels/materials_control.h"
#include "panels/neighbours_control.h"
#include "panels/objects_control.h"
#include "panels/opacity_control.h"
#include "panels/point_control.h"
#include "panels/primitives_control.h"
#include "panels/stereo3d_control.h"
#include "panels/zones_control.h"

namespace {
constexpr QSizePolicy::Policy Fixed = QSizePolicy::Fixed;
constexpr QSizePolicy::Policy Preferred = QSizePolicy::Preferred;
constexpr Qt::DockWidgetArea Left = Qt::LeftDockWidgetArea;
constexpr Qt::DockWidgetArea Right = Qt::RightDockWidgetArea;

// Gives all three sizes the same w by h and uses one policy in both directions. Opacity and
// Objects write out their shapes because theirs differ. The trailing arguments are positional:
// Primitives has to pass false for features to reach hidden.
PanelShape fixedShape(const char* className, const char* title, int w, int h, bool leftRightOnly,
                      Qt::DockWidgetArea area, bool features = false, bool hidden = false,
                      QSizePolicy::Policy policy = Fixed)
{
    return {className, title, {w, h}, {w, h}, {w, h}, policy, policy, leftRightOnly, area, features, hidden};
}

// Each instantiation is a plain function whose address fits PanelFactory, so a row's class must
// derive from PanelBase and be constructible from a parent and a view.
template <class Panel>
PanelBase* make(QWidget* parent, GLWidget* view)
{
    return new Panel(parent, view);
}
}  // namespace

const std::array<PanelRow, kPanelKinds>& panelRows()
{
    // Built on the first call and then kept, so references to rows stay valid. QT_TRANSLATE_NOOP
    // only marks a title for extraction; the stored text is still the source string.
    static const std::array<PanelRow, kPanelKinds> rows = {{
        {PanelKind::Intersect, fixedShape("IntersectControl", QT_TRANSLATE_NOOP("IntersectControl", "Intersection"), 160, 225, true, Right), make<IntersectControl>},
        {PanelKind::IJK, fixedShape("IJKControl", QT_TRANSLATE_NOOP("IJKControl", "IJK control"), 160, 200, true, Right, true), make<IJKControl>},
        {PanelKind::Opacity, {"OpacityControl", QT_TRANSLATE_NOOP("OpacityControl", "Opacity"), {160, 44}, {160, 44}, {99999, 44}, Preferred, Fixed, true, Left, false, false}, make<OpacityControl>},
        {PanelKind::Function, fixedShape("FunctionControl", QT_TRANSLATE_NOOP("FunctionControl", "Functions"), 160, 175, true, Right, true), make<FunctionControl>},
        {PanelKind::Iso, fixedShape("IsoControl", QT_TRANSLATE_NOOP("IsoControl", "Isosurfaces control"), 160, 100, true, Right), make<IsoControl>},
        {PanelKind::ColorSize, fixedShape("ColorSizeControl", QT_TRANSLATE_NOOP("ColorSizeControl", "Color size control"), 160, 130, true, Right), make<ColorSizeControl>},
        {PanelKind::Gradient, fixedShape("GradientControl", QT_TRANSLATE_NOOP("GradientControl", "Gradient"), 160, 250, true, Left), make<GradientControl>},
        {PanelKind::Zones, fixedShape("ZonesControl", QT_TRANSLATE_NOOP("ZonesControl", "Zones"), 160, 175, false, Right, true), make<ZonesControl>},
        {PanelKind::Stereo3D, fixedShape("Stereo3DControl", QT_TRANSLATE_NOOP("Stereo3DControl", "Stereo 3D settings"), 160, 180, true, Left), make<Stereo3DControl>},
        {PanelKind::Materials, fixedShape("MaterialsControl", QT_TRANSLATE_NOOP("MaterialsControl", "Materials"), 160, 155, false, Right), make<MaterialsControl>},
        {PanelKind::Objects, {"ObjectsControl", QT_TRANSLATE_NOOP("ObjectsControl", "Objects"), {225, 230}, {225, 210}, {88888, 230}, Fixed, Preferred, false, Left, false, false}, make<ObjectsControl>},
        {PanelKind::Point, fixedShape("PointControl", QT_TRANSLATE_NOOP("PointControl", "Point control"), 160, 110, true, Right), make<PointControl>},
        {PanelKind::Primitives, fixedShape("PrimitivesControl", QT_TRANSLATE_NOOP("PrimitivesControl", "Primitives"), 160, 155, false, Right, false, true), make<PrimitivesControl>},
        {PanelKind::Neighbours, fixedShape("NeighboursControl", QT_TRANSLATE_NOOP("NeighboursControl", "Cells neighbours"), 160, 275, false, Left, false, true, Preferred), make<NeighboursControl>},
    }};
    return rows;
}

// The row's own kind is not compared with the one asked for, so a misplaced row would hand out
// another panel's shape and factory.
const PanelRow& panelRow(PanelKind kind) { return panelRows()[int(kind)]; }

const PanelShape& panelShape(PanelKind kind) { return panelRow(kind).shape; }

PanelBase* PanelRegistry::take(PanelKind kind)
{
    // Read before the slot is cleared, or the pointer would be lost. The panel itself is not
    // deleted here.
    PanelBase* panel = panels[index(kind)];
    panels[index(kind)] = nullptr;
    return panel;
}
