// The roads of opening and saving model files, and the recent-file list.
#include "app/talvex.h"

#include "files/script_entries.h"
#include "geometry/zone_vocabulary.h"
#include "view/dialogs.h"
#include "view/gl_widget.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QStatusBar>

#include <algorithm>

namespace {
const char kOpenFilter[] =
    "All models(*.off *.mesh *.dat *.tec *.vtk *.ply *.obj *.stl *.vrt *.cel *surf *hx);;OFF(*.off);;"
    "Tecplot file(*.dat *.tec);;VTK(*.vtk);;MESH(*.mesh);;PLY(*.ply);;Wavefront OBJ(*.obj);;STL(*.stl);;"
    "StarCD(*.vrt *.cel);;Amira(*.surf *.hx);;All(*)";

bool isSceneScript(const QString& fileName) { return fileName.endsWith(QLatin1String(".hx"), Qt::CaseInsensitive); }

QString folderOf(const QString& fileName) { return QFileInfo(fileName).absolutePath(); }
}  // namespace

QString Talvex::loadFailureText(const QString& fileName, int code)
{
    const char* message = loadErrorMessage(code);
    return fileName + ": " + (message ? QCoreApplication::translate("Talvex", message) : QString());
}

bool Talvex::loadFile(const QString& fileName)
{
    if (isSceneScript(fileName)) {
        loadSceneScript(fileName);
        return false;
    }
    statusBar()->showMessage(tr("Loading file..."));
    // The view restores it when the load ends, whatever the result.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString entry = curFile;
    if (!entry.isEmpty()) {
        recentFiles.removeAll(entry);
        recentFiles.prepend(entry);
        updateRecentFileActions();
    }
    const int code = ui.glWidget->loadModel(fileName);
    if (code == ERR_NONE) {
        curFile = fileName;
        ui.syncViewActions();
        ui.glWidget->update();
        return true;
    }
    setWindowTitle(tr("Talvex v1.1.256"));
    dialogs().message(loadFailureText(fileName, code));
    return false;
}

void Talvex::loadSceneScript(const QString& fileName)
{
    ScriptEntries entries;
    GLWidget* view = ui.glWidget;
    const int code = view->loadSceneScript(fileName, &entries);
    if (code != ERR_NONE) dialogs().message(loadFailureText(fileName, code));
    const QString folder = folderOf(fileName);
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QString path = folder + "/" + entries.at(i);
        // A script inside a script is not followed: scripts could name each other.
        if (!isSceneScript(path)) loadFile(path);
    }
    curFile = fileName;
    view->modelList.setActive(1);
    view->moveCenter();
    view->transformAll();
    view->resizeToWidget();
    view->updateGL();
}

void Talvex::openFile()
{
    statusBar()->showMessage(tr("Opening file"));
    const QStringList files = dialogs().getOpenFileNames(this, tr("Open File"), lastDir, kOpenFilter);
    if (!files.isEmpty() && isSceneScript(files.first())) {
        loadSceneScript(files.first());
    } else {
        for (const QString& file : files) {
            curFile = file;
            lastDir = folderOf(file);
            loadFile(file);
        }
    }
    statusBar()->clearMessage();
}

void Talvex::openRecentFile()
{
    auto* action = qobject_cast<QAction*>(sender());
    if (!action) return;
    curFile = action->data().toString();
    lastDir = folderOf(curFile);
    loadFile(curFile);
    statusBar()->clearMessage();
}

void Talvex::refreshFile()
{
    if (curFile.isEmpty()) return;
    const QString file = curFile;
    ui.glWidget->removeMesh();
    curFile = file;
    statusBar()->showMessage(tr("Reopening file"));
    loadFile(curFile);
    statusBar()->clearMessage();
}

void Talvex::updateRecentFileActions()
{
    recentFiles.erase(std::remove_if(recentFiles.begin(), recentFiles.end(),
                                     [](const QString& file) { return !QFile::exists(file); }),
                      recentFiles.end());
    for (int i = 0; i < Ui_MainWindow::kRecentFiles; ++i) {
        QAction* action = ui.recentFileActs[i];
        if (i < recentFiles.size()) {
            action->setText(recentFiles.at(i));
            action->setData(recentFiles.at(i));
        }
        action->setVisible(i < recentFiles.size());
    }
    // The form's one separator stands before "Clear list"; no load adds another.
    const bool filled = !recentFiles.isEmpty();
    for (QAction* action : ui.menuRecentFiles->actions())
        if (action->isSeparator()) action->setVisible(filled);
    ui.menuRecentFiles->setEnabled(filled);
}

void Talvex::clearRecentFileList()
{
    recentFiles.clear();
    updateRecentFileActions();
}

void Talvex::saveAsMESH() { saveAs("MESH(*.mesh)"); }
void Talvex::saveAsOFF() { saveAs("OFF(*.off)"); }
void Talvex::saveAsVTK() { saveAs("VTK(*.vtk)"); }
void Talvex::saveAsOBJ() { saveAs("OBJ(*.obj)"); }
void Talvex::saveAsPLY() { saveAs("PLY(*.ply)"); }
void Talvex::saveAsDAT() { saveAs("DAT(*.dat)"); }
void Talvex::saveAsStarCD() { saveAs("StarCD(*.vrt)"); }
void Talvex::saveAsBinarySTL() { saveAs("STL(*.stl)", true); }
void Talvex::saveAsTextSTL() { saveAs("STL(*.stl)", false); }

void Talvex::saveAs(const QString& filter, bool binary)
{
    statusBar()->showMessage(tr("Saving file"));
    const QString name = dialogs().getSaveFileName(this, tr("Save file As..."), lastDir, filter);
    if (!name.isEmpty()) {
        const int code = ui.glWidget->saveModel(filter, name, binary);
        // The view leaves its wait cursor in place only when a writer ran.
        if (GLWidget::writerOfFilter(filter) >= 0) QApplication::restoreOverrideCursor();
        if (code != ERR_NONE) dialogs().warning(this, name + ": " + tr("Error saving file."));
    }
    statusBar()->clearMessage();
}

bool Talvex::isChecked(ViewToggle toggle) const
{
    switch (toggle) {
    case ViewToggle::Points: return ui.actionViewPoint->isChecked();
    case ViewToggle::ContourEdges: return ui.actionViewContourEdges->isChecked();
    case ViewToggle::SurfaceEdges: return ui.actionViewSurfaceEdges->isChecked();
    }
    return false;
}
