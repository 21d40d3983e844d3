// The roads of opening and saving model files, and the recent-file list.
#include "app/talvex.h"

#include "app/build_info.h"
#include "files/model_formats.h"
#include "files/script_entries.h"
#include "geometry/zone_vocabulary.h"
#include "view/dialogs.h"
#include "view/gl_widget.h"
#include "view/long_step.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QStatusBar>

#include <algorithm>

namespace {
// The result has no trailing slash ("/data/a.mesh" gives "/data"), so whoever appends a name adds
// its own "/".
QString folderOf(const QString& fileName) { return QFileInfo(fileName).absolutePath(); }
}  // namespace

QString Talvex::loadFailureText(const QString& fileName, int code)
{
    // The message may be null for a code that has no text; the result is then just the file name
    // and ": ".
    const char* message = loadErrorMessage(code);
    return fileName + ": " + (message ? QCoreApplication::translate("Talvex", message) : QString());
}

// Returns true only when a single model was loaded here. A scene script is handed on and gives
// false even if its models load, so false alone does not mean failure; failures are reported to
// the user from inside.
bool Talvex::loadFile(const QString& fileName)
{
    if (isSceneScript(fileName)) {
        loadSceneScript(fileName);
        return false;
    }
    statusBar()->showMessage(tr("Loading file..."));
    // The recent list takes curFile as it stands on entry, not fileName. That is why openFile and
    // openRecentFile set curFile before they call: the file then gets listed even if loading it
    // fails.
    const QString entry = curFile;
    if (!entry.isEmpty()) {
        // Removing before prepending keeps a name in the list once: a, b, c with c opened again
        // becomes c, a, b.
        recentFiles.removeAll(entry);
        recentFiles.prepend(entry);
        updateRecentFileActions();
    }
    // The lambda limits the life of the wait cursor object: it is destroyed before a failure
    // message can open below.
    const int code = [&] {
        const WaitCursor wait;
        repaintWindowNow(ui.glWidget);
        return ui.glWidget->loadModel(fileName);
    }();
    if (code == ERR_NONE) {
        // Set only on success; after a failure curFile keeps what the caller gave it.
        curFile = fileName;
        ui.syncViewActions();
        ui.glWidget->update();
        return true;
    }
    setWindowTitle("Talvex v" + programVersion());
    dialogs().message(loadFailureText(fileName, code));
    return false;
}

// The view reads the script and fills in the entries, and each one then goes through loadFile as
// if opened by hand. A failure code is reported but does not stop the loop, and a failing entry
// reports itself and lets the next one load.
void Talvex::loadSceneScript(const QString& fileName)
{
    ScriptEntries entries;
    GLWidget* view = ui.glWidget;
    const int code = view->loadSceneScript(fileName, &entries);
    if (code != ERR_NONE) dialogs().message(loadFailureText(fileName, code));
    const QString folder = folderOf(fileName);
    for (qsizetype i = 0; i < entries.size(); ++i) {
        // Entries are taken relative to the script's own folder, not the working directory:
        // "a.mesh" in "/data" becomes "/data/a.mesh".
        const QString path = folder + "/" + entries.at(i);
        // A script inside a script is not followed: scripts could name each other.
        if (!isSceneScript(path)) loadFile(path);
    }
    // Each loaded entry has made itself curFile. Naming the script again makes refreshFile run the
    // whole script, not just its last model.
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
    const QStringList files = dialogs().getOpenFileNames(this, tr("Open File"), lastDir, openDialogFilter());
    // Only the first name decides the road: if it is a script, the other chosen files are not
    // opened. A cancelled dialog gives an empty list, and the loop below then does nothing.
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
    // sender() is set only while a signal is being delivered, so this has to run as the slot of a
    // recent-file action; a direct call returns here. The path is the data that
    // updateRecentFileActions stored.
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
    // The name is held in a local copy across removeMesh and put back, so the reload does not
    // depend on curFile surviving the removal.
    const QString file = curFile;
    ui.glWidget->removeMesh();
    curFile = file;
    statusBar()->showMessage(tr("Reopening file"));
    loadFile(curFile);
    statusBar()->clearMessage();
}

void Talvex::updateRecentFileActions()
{
    // Files that no longer exist leave the list itself, not just the menu; the order of the others
    // stays.
    recentFiles.erase(std::remove_if(recentFiles.begin(), recentFiles.end(),
                                     [](const QString& file) { return !QFile::exists(file); }),
                      recentFiles.end());
    // The actions are a fixed set matched to the list by index. With two files left, actions 0 and
    // 1 are shown and later ones hidden; entries past kRecentFiles stay in the list without an
    // action.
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

void Talvex::saveAsMESH() { saveAs(modelFormat(FormatId::MESH).saveFilter); }
void Talvex::saveAsOFF() { saveAs(modelFormat(FormatId::OFF).saveFilter); }
void Talvex::saveAsVTK() { saveAs(modelFormat(FormatId::VTK).saveFilter); }
void Talvex::saveAsOBJ() { saveAs(modelFormat(FormatId::OBJ).saveFilter); }
void Talvex::saveAsPLY() { saveAs(modelFormat(FormatId::PLY).saveFilter); }
void Talvex::saveAsDAT() { saveAs(modelFormat(FormatId::Tecplot).saveFilter); }
void Talvex::saveAsStarCD() { saveAs(modelFormat(FormatId::StarCD).saveFilter); }
// Both STL variants use the same filter; only the flag tells saveModel which one to write.
void Talvex::saveAsBinarySTL() { saveAs(modelFormat(FormatId::STL).saveFilter, true); }
void Talvex::saveAsTextSTL() { saveAs(modelFormat(FormatId::STL).saveFilter, false); }

void Talvex::saveAs(const QString& filter, bool binary)
{
    statusBar()->showMessage(tr("Saving file"));
    const QString name = dialogs().getSaveFileName(this, tr("Save file As..."), lastDir, filter);
    if (!name.isEmpty()) {
        // As in loadFile, the lambda ends the step object before a warning can open.
        const int code = [&] {
            const LongStep step(ui.glWidget, tr("Saving file"));
            return ui.glWidget->saveModel(filter, name, binary);
        }();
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
    // Reached only by a value outside the enumerators. Without a default case, the compiler can
    // point out a new ViewToggle that has no case.
    return false;
}
