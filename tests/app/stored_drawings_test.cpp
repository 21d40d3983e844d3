// What the view gives of a small model with its edges and points shown: the records of cell
// and vertex picks over the view, a band selection, and in several face modes the vector
// page and the magnified picture, against results stored in tests/app/stored_drawings. How
// the zones' elements reach OpenGL may change; none of these may.
// TALVEX_WRITE_STORED_DRAWINGS=1 writes the stored results anew instead.
#include "session_fixture.h"
#include "view_input_support.h"
#include "wavy_block.h"
#include "view/gl_context_guard.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QRegularExpression>

namespace {

const QString kStoredDir = QStringLiteral(TALVEX_SOURCE_DIR "/tests/app/stored_drawings/");

struct Variant {
    const char* name;
    int faces;
    int functionKind;
};
const Variant kVariants[] = {{"normal", 1, 1}, {"materials", 4, 1}, {"vertex_function", 5, 1}, {"cell_function", 5, 2}};

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The page without its creation date and the name of the file it was written to.
QByteArray comparablePage(QByteArray page)
{
    const QRegularExpression stamped(QStringLiteral("^(CreationDate|For|%%CreationDate|%%For|%%Title).*$"),
                                     QRegularExpression::MultilineOption);
    return QString::fromUtf8(page).remove(stamped).toUtf8();
}

// Ctrl and Shift clicks on a raster over the view: the pick record of each.
QByteArray pickRecords(Session& s)
{
    QByteArray records;
    const ModelClass* model = s.models().active();
    const QSize size = s.view().size();
    for (Qt::KeyboardModifier modifier : {Qt::ControlModifier, Qt::ShiftModifier}) {
        for (int y = 4; y < size.height(); y += 9) {
            for (int x = 4; x < size.width(); x += 9) {
                click(s.view(), QPoint(x, y), modifier);
                const PickRecord& p = model->currentPick;
                records += QByteArray::number(p.kind) + ' ' + QByteArray::number(p.zone) + ' ' +
                           QByteArray::number(p.element) + ' ' + QByteArray::number(p.pickType) + '\n';
            }
        }
    }
    return records;
}

// The selection flags of the block's hexahedra, one character each.
QByteArray selectionOf(const ModelClass& model)
{
    QByteArray flags;
    const MeshClass* zone = model.meshes.value(0);
    if (!zone || !zone->selectFlags || !zone->selectFlags[KIND_HEXAHEDRON]) return flags;
    for (int c = 0; c < zone->cellCount[KIND_HEXAHEDRON]; ++c) flags += zone->selectFlags[KIND_HEXAHEDRON][c] ? '1' : '0';
    return flags;
}

void compareOrWrite(const QString& name, const QByteArray& got, bool write)
{
    SCOPED_TRACE(name.toStdString());
    QFile stored(kStoredDir + name);
    if (write) {
        ASSERT_TRUE(stored.open(QIODevice::WriteOnly));
        stored.write(got);
        return;
    }
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_TRUE(stored.readAll() == got);
}

TEST(StoredDrawings, PagesPicturesPicksAndBandSelectionStayAsStored)
{
    const bool write = qEnvironmentVariableIsSet("TALVEX_WRITE_STORED_DRAWINGS");
    if (write) QDir().mkpath(kStoredDir);
    Session s;
    s.view().setFixedSize(120, 90);
    s.show();
    QCoreApplication::processEvents();
    ModelClass source;
    fillBlock(source);
    const QString path = s.path("block.vtk");
    ASSERT_EQ(source.saveVTK(path), 0);
    ASSERT_EQ(s.view().loadModel(path), 0);
    ModelClass* model = s.models().active();
    ASSERT_NE(model, nullptr);
    // The file keeps the functions; the materials are given back here.
    MeshClass* zone = model->meshes.value(0);
    ASSERT_NE(zone, nullptr);
    model->createZeroMaterials();
    for (int c = 0; c < zone->cellCount[KIND_HEXAHEDRON]; ++c) zone->materials[KIND_HEXAHEDRON][c] = (c * 5) % 7;
    ASSERT_EQ(model->prepareData(), 0);
    model->addXRotation(0.6f);
    model->addYRotation(0.4f);
    model->setViewEdges(1);
    model->setViewPoints(true);
    s.view().config.printingQuality = 2;
    // Clicks follow the frame that shows the model, as for a user.
    s.view().grabFramebuffer();
    compareOrWrite("picks.txt", pickRecords(s), write);

    // A band over the left half selects the cells whose vertices it holds.
    s.view().massSelectMode = true;
    pressMoveRelease(s.view(), QPoint(2, 2), QPoint(60, 88), Qt::LeftButton);
    s.view().massSelectMode = false;
    compareOrWrite("band_selection.txt", selectionOf(*model), write);

    for (const Variant& v : kVariants) {
        SCOPED_TRACE(v.name);
        model->setViewFaces(v.faces);
        model->functionKind = v.functionKind;
        model->needUpdate = 1;
        {
            GLContextGuard guard(&s.view());
            model->updateView();
        }
        s.view().updateGL();
        const QString page = s.path(QString(v.name) + ".eps");
        s.dialogs.saveChoices << page;
        s.view().save2pic();
        compareOrWrite(QString(v.name) + ".eps", comparablePage(contentsOf(page)), write);

        const QImage picture = s.view().magnifiedFrame().convertToFormat(QImage::Format_RGB32);
        const QString stored = kStoredDir + v.name + ".png";
        if (write) {
            ASSERT_TRUE(picture.save(stored));
        } else {
            EXPECT_TRUE(picture == QImage(stored).convertToFormat(QImage::Format_RGB32)) << stored.toStdString();
        }
    }
}

}  // namespace
