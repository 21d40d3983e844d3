/*
 * Carries what the dock panels have in common: a frame sized from the panel table, a grid of form
 * rows, and the steps that refresh, redraw or add a model. setupFrame makes the contents widget
 * and the first limits, the panel fills the widget, and retranslateFrame then sets the title and
 * widens the least size where the title needs it. refreshModel and addBuiltModel hold the view's
 * GL context while they work on a model.
 */
#include "panels/panel_frame.h"

#include "model/model_class.h"
#include "panels/color_size_control.h"
#include "panels/panel_registry.h"
#include "view/dialogs.h"
#include "view/gl_context_guard.h"
#include "view/typed_number.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QGridLayout>
#include <QMainWindow>
#include <QStringList>
#include <QStyle>

#include <algorithm>

namespace {
// The texts of the panels that build models, each in its panel's own context.
[[maybe_unused]] const char* const kBuilderTexts[] = {
    QT_TRANSLATE_NOOP("IntersectControl", "Building model..."),
    QT_TRANSLATE_NOOP("IntersectControl", "Warning"),
    QT_TRANSLATE_NOOP("IntersectControl", "There is no points"),
    QT_TRANSLATE_NOOP("FunctionControl", "Building model..."),
    QT_TRANSLATE_NOOP("FunctionControl", "Warning"),
    QT_TRANSLATE_NOOP("FunctionControl", "There is no points"),
    QT_TRANSLATE_NOOP("IsoControl", "Building model..."),
    QT_TRANSLATE_NOOP("IsoControl", "Warning"),
    QT_TRANSLATE_NOOP("IsoControl", "There is no points"),
    QT_TRANSLATE_NOOP("ObjectsControl", "Warning"),
    QT_TRANSLATE_NOOP("ObjectsControl", "There is no points"),
};

// The panel's runtime class name is the translation context, so one source text can read
// differently in each panel.
QString panelText(const QDockWidget* panel, const char* source)
{
    return QCoreApplication::translate(panel->metaObject()->className(), source);
}
}  // namespace

void Ui_PanelFrame::setupFrame(QDockWidget* dock, PanelKind kind)
{
    const PanelShape& shape = panelShape(kind);
    if (dock->objectName().isEmpty()) dock->setObjectName(shape.className);
    dock->resize(shape.size);
    QSizePolicy policy(shape.horizontal, shape.vertical);
    // The new policy replaces the old one whole, so the height-for-width flag is carried over.
    policy.setHeightForWidth(dock->sizePolicy().hasHeightForWidth());
    dock->setSizePolicy(policy);
    // The size of a panel of one size is its least: it grows where its texts need more (its
    // layout says how much). The other panels keep both limits.
    auto* panel = qobject_cast<PanelBase*>(dock);
    if (panel && shape.minimum == shape.maximum)
        panel->followsContents = true;
    else
        dock->setMaximumSize(shape.maximum);
    // Needs followsContents decided above. While the title is still empty it sets the table's
    // minimum; retranslateFrame calls it again for the title.
    keepDockedLeastSize(dock, kind);
    if (shape.leftRightOnly) dock->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    // Has no parent until the panel hands it to the dock with setWidget.
    dockWidgetContents = new QWidget();
    dockWidgetContents->setObjectName("dockWidgetContents");
    // No wider than its texts: the dock area leaves the rest of the width to the view.
    if (panel && panel->followsContents)
        dockWidgetContents->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
}

FormRows::FormRows(QWidget* contents) : grid(new QGridLayout(contents))
{
    grid->setObjectName("formLayout");
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setColumnStretch(1, 1);
}

FormRows::~FormRows()
{
    // rows is one past the last row: after three rows, 0 to 2, the empty row 3 takes the spare
    // height.
    if (!stretched) grid->setRowStretch(rows, 1);
}

FormRows& FormRows::row(QWidget* first, QWidget* second)
{
    place(rows++, first, second);
    return *this;
}

FormRows& FormRows::sharing(QWidget* first, QWidget* second)
{
    // Reuses the index of the latest row, so at least one row() must come before it.
    place(rows - 1, first, second);
    return *this;
}

FormRows& FormRows::stretch()
{
    grid->setRowStretch(rows - 1, 1);
    stretched = true;
    return *this;
}

void FormRows::place(int at, QWidget* first, QWidget* second)
{
    if (second) {
        grid->addWidget(first, at, 0);
        grid->addWidget(second, at, 1);
    } else {
        grid->addWidget(first, at, 0, 1, 2);
    }
}

void Ui_PanelFrame::retranslateFrame(QDockWidget* dock, PanelKind kind)
{
    const PanelShape& shape = panelShape(kind);
    dock->setWindowTitle(QCoreApplication::translate(shape.className, shape.title));
    keepDockedLeastSize(dock, kind);
}

void keepDockedLeastSize(QDockWidget* dock, PanelKind kind)
{
    const PanelShape& shape = panelShape(kind);
    QSize least = shape.minimum;
    // The title bar elides a title it cannot hold: a panel that follows its texts is wide
    // enough for its title too, with the title bar's margins and buttons.
    if (auto* panel = qobject_cast<PanelBase*>(dock); panel && panel->followsContents && !dock->windowTitle().isEmpty()) {
        const QStyle* style = dock->style();
        const int frame = style->pixelMetric(QStyle::PM_DockWidgetFrameWidth, nullptr, dock);
        const int margin = style->pixelMetric(QStyle::PM_DockWidgetTitleMargin, nullptr, dock);
        // For a text of 100, a frame of 2 and a margin of 4 this is 100 + 4 + 12 = 116; two
        // buttons of 16 make 148, which replaces a table width of 130 but not one of 160.
        int title = dock->fontMetrics().horizontalAdvance(dock->windowTitle()) + 2 * frame + 3 * margin;
        // Direct children only, and by Qt's name prefix, so that buttons inside the panel's
        // contents are not counted.
        for (const QAbstractButton* button : dock->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
            if (button->objectName().startsWith("qt_dockwidget_")) title += button->sizeHint().width();
        least.setWidth(std::max(least.width(), title));
    }
    if (dock->minimumSize() != least) dock->setMinimumSize(least);
}

void refreshModel(GLWidget* view, ModelClass* model, bool followSlices)
{
    if (!view || !model) return;
    model->needUpdate = 1;
    if (followSlices)
        view->applyIJKSlice(model);
    else
        model->sliceI = model->sliceJ = model->sliceK = -1;
    GLContextGuard guard(view);
    model->updateView();
}

void redrawView(GLWidget* view, bool colorLines)
{
    if (!view) return;
    // When the action or the Colour-size panel is null, the plain repaint takes over.
    const QAction* lines = windowAction(view, "actionViewColorLines");
    auto* colorSize = otherPanel<ColorSizeControl>(view, PanelKind::ColorSize);
    if (colorLines && colorSize && lines && lines->isChecked())
        colorSize->ChangeView();
    else
        view->repaint();
}

BuildingStatus::BuildingStatus(QDockWidget* panel, GLWidget* view)
    : StatusMessage(view, panelText(panel, "Building model..."))
{
}

void addBuiltModel(GLWidget* view, ModelClass* model, ModelClass* source, BuildingStatus& status)
{
    GLContextGuard guard(view);
    model->takeDrawSwitches(view->config);
    view->joinModel(model, source, false);
    // Comes after the join, so that the panels refresh from a list that already holds the new
    // model.
    view->updateInterface();
    status.restore();
    redrawView(view, true);
}

void warnNoPoints(QDockWidget* panel)
{
    dialogs().warning(panel, panelText(panel, "There is no points"), panelText(panel, "Warning"));
}

QAction* windowAction(const GLWidget* view, const char* objectName)
{
    return view ? view->windowAction(objectName) : nullptr;
}

bool readPointText(const QString& text, double target[3])
{
    const QStringList parts = text.split(';', Qt::SkipEmptyParts, Qt::CaseSensitive);
    // Checked before any write, so "1;2" leaves the target untouched, while "1;;2;3" drops its
    // empty part and passes.
    if (parts.size() != 3) return false;
    for (int i = 0; i < 3; ++i) target[i] = typedNumberOrZero(parts[i], NumberForm::Float);
    return true;
}

QString pointText(const double p[3], int decimalsX, int decimalsY, int decimalsZ)
{
    // The decimal sign is a point in every locale. With two decimals (1.234, 2.5, -3) becomes
    // "1.23;2.50;-3.00", joined by the separator at which readPointText splits.
    return QString::number(p[0], 'f', decimalsX) + ';' + QString::number(p[1], 'f', decimalsY) + ';' +
           QString::number(p[2], 'f', decimalsZ);
}
