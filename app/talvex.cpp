#include "app/talvex.h"

#include "app/build_info.h"
#include "app/config_dialog.h"
#include "view/dialogs.h"
#include "view/gl_widget.h"

#include <QAction>
#include <QChildEvent>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QDockWidget>
#include <QMenu>
#include <QProxyStyle>
#include <QStatusTipEvent>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QToolBar>

#include <algorithm>

namespace {
bool isHorizontal(QTabBar::Shape shape)
{
    return shape == QTabBar::RoundedNorth || shape == QTabBar::RoundedSouth || shape == QTabBar::TriangularNorth ||
           shape == QTabBar::TriangularSouth;
}

// A tab bar too narrow for all its tabs scrolls them, and shows a tab cut at its edge
// wherever the tabs' widths do not add up to its own. Here each tab of such a bar is as
// wide as the part of the bar that shows tabs: one whole tab at a time scrolls into view.
class WholeTabsStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override
    {
        QSize natural = QProxyStyle::sizeFromContents(type, option, size, widget);
        const auto* bar = qobject_cast<const QTabBar*>(widget);
        const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option);
        if (type != CT_TabBarTab || !bar || !tab || !isHorizontal(bar->shape())) return natural;
        // The tabs differ by their texts alone.
        const QFontMetrics metrics = bar->fontMetrics();
        auto textWidth = [&](const QString& text) { return metrics.size(Qt::TextShowMnemonic, text).width(); };
        const int frame = natural.width() - textWidth(tab->text);
        int length = 0;
        for (int t = 0; t < bar->count(); ++t) length += frame + textWidth(bar->tabText(t));
        if (length > bar->width()) natural.setWidth(std::max(natural.width(), tabsRoom(bar)));
        return natural;
    }

    // Scrolled tabs line up with the bar's end only without the fading marks that stand
    // for the tabs out of view; the scroll buttons say as much.
    QRect subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const override
    {
        if (element == SE_TabBarTearIndicatorLeft || element == SE_TabBarTearIndicatorRight) return QRect();
        return QProxyStyle::subElementRect(element, option, widget);
    }

private:
    // From the bar's start to its scroll buttons, which the style puts at one end.
    int tabsRoom(const QTabBar* bar) const
    {
        QStyleOptionTab option;
        option.initFrom(bar);
        option.shape = bar->shape();
        option.rect = bar->rect();
        const QRect left = subElementRect(SE_TabBarScrollLeftButton, &option, bar);
        const QRect right = subElementRect(SE_TabBarScrollRightButton, &option, bar);
        const QRect buttons = left.united(right);
        return buttons.left() > bar->width() / 2 ? buttons.left() : bar->width() - buttons.right() - 1;
    }
};
}  // namespace

Talvex::Talvex(QWidget* parent) : QMainWindow(parent)
{
    lastDir = QDir::currentPath();
    ui.setupUi(this);
    for (int i = 0; i < Ui_MainWindow::kRecentFiles; ++i) {
        QAction* action = new QAction(this);
        action->setVisible(false);
        action->setText(QString::number(i));
        connect(action, &QAction::triggered, this, &Talvex::openRecentFile);
        ui.menuRecentFiles->insertAction(ui.actionClearRecentFiles, action);
        ui.recentFileActs[i] = action;
    }
    ui.menuRecentFiles->setEnabled(false);
    tabStyle = new WholeTabsStyle(style()->name());
    tabStyle->setParent(this);
    createObjectsDock();
    ui.toolBar->installEventFilter(this);
}

Talvex::~Talvex()
{
    ui.toolBar->removeEventFilter(this);
    // The panels go after the window's own parts and hide as they go: their layout calls
    // must not reach a window that is half destroyed.
    for (QDockWidget* dock : findChildren<QDockWidget*>()) disconnect(dock, nullptr, this, nullptr);
}

QDockWidget* Talvex::panel(PanelKind kind) const { return ui.panels.at(kind); }

void Talvex::resizeSlot()
{
    keepDockAreasWhole();
    ui.fitCentralWidget(this);
}

bool Talvex::event(QEvent* event)
{
    // A menu sends the window an empty status tip for each entry it highlights and when it
    // closes, and no entry carries a tip: passed on, it would wipe the view's status text,
    // which nothing writes again until the next frame.
    if (event->type() == QEvent::StatusTip && static_cast<QStatusTipEvent*>(event)->tip().isEmpty()) return true;
    // The tabs of a crowded dock area show their panels' whole titles and scroll when
    // they do not fit, rather than cutting every title short.
    if (event->type() == QEvent::ChildPolished)
        if (auto* bar = qobject_cast<QTabBar*>(static_cast<QChildEvent*>(event)->child())) {
            bar->setElideMode(Qt::ElideNone);
            bar->setUsesScrollButtons(true);
            if (bar->style() != tabStyle) bar->setStyle(tabStyle);
        }
    const bool handled = QMainWindow::event(event);
    // Qt's main-window layout has just placed the central widget itself; put it back.
    if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize) {
        ui.fitCentralWidget(this);
        hideEmptyTabBars();
    }
    return handled;
}

// A tab group that lost its panels can leave its empty tab bar shown, drawn over the panel
// that now stands there.
void Talvex::hideEmptyTabBars()
{
    for (QTabBar* bar : findChildren<QTabBar*>(Qt::FindDirectChildrenOnly))
        if (bar->count() == 0 && bar->isVisible()) bar->hide();
}

bool Talvex::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui.toolBar && event->type() == QEvent::Resize) ui.fitCentralWidget(this);
    return QMainWindow::eventFilter(watched, event);
}

void Talvex::resizeEvent(QResizeEvent* event)
{
    keepDockAreasWhole();
    ui.fitCentralWidget(this);
    QWidget::resizeEvent(event);
}

void Talvex::closeEvent(QCloseEvent* event)
{
    saveSettings();
    event->accept();
}

void Talvex::about()
{
    const QString name = QCoreApplication::applicationName();
    const QString version = QCoreApplication::applicationVersion();
    const BuildInfo build = buildInfo();
    const QString text = tr("The <b>%1</b> is 3d viewer.<br/>").arg(name) +
                         tr("Current version %2<br/>").arg(version) +
                         tr("Build #%1, build time %2<br/>").arg(build.buildNumber, build.buildTime) +
                         tr("Commit #%1, commit time %2<br/>").arg(build.commitId, build.commitTime) +
                         tr("Compiled in %3 %4.").arg(build.compileTime, build.compileDate);
    dialogs().about(this, tr("About %1 v %2").arg(name, version), text);
}

void Talvex::model_info()
{
    QString title;
    const QString text = ui.glWidget->getModelInfo(title);
    dialogs().about(this, title, text);
}

void Talvex::preferences()
{
    ConfigDialog dialog(ui.glWidget);
    dialogs().exec(&dialog);
}

void Talvex::changeShowFullScreen()
{
    if (ui.actionShowFullScreen->isChecked())
        showFullScreen();
    else
        showMaximized();
}

void Talvex::closeFile() { ui.glWidget->removeMesh(); }
