// The first frame of a small model of every format, in every face mode, against frames
// stored in tests/app/first_frames: how the view arrays and lists are filled may change,
// the pixels may not. TALVEX_WRITE_FIRST_FRAMES=1 writes the stored frames anew instead.
#include "session_fixture.h"
#include "wavy_block.h"
#include "view/gl_context_guard.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <functional>

namespace {

// The folder lies in the source tree, so a run that writes the frames changes the stored pictures
// themselves, wherever the test was built.
const QString kFramesDir = QStringLiteral(TALVEX_SOURCE_DIR "/tests/app/first_frames/");

const char kStructuredVtk[] =
    "# vtk DataFile Version 3.0\nsmall grid\nASCII\nDATASET STRUCTURED_POINTS\nDIMENSIONS 3 3 2\n"
    "ORIGIN 0 0 0\nSPACING 1 0.7 1.2\nPOINT_DATA 18\nSCALARS p float 1\nLOOKUP_TABLE default\n"
    "0 1 2 1 2 3 2 3 4 1 2 3 2 3 5 3 5 8\n";

// The name is both the trace label and the stored picture's file name, so renaming a row parts it
// from its picture.
struct Format {
    const char* name;
    const char* file;
    std::function<int(ModelClass&, const QString&)> save;  // none: the file is written as text
};

const Format kFormats[] = {
    {"off", "block.off", [](ModelClass& m, const QString& f) { return m.saveOFF(f, false, true); }},
    {"mesh", "block.mesh", [](ModelClass& m, const QString& f) { return m.saveMESH(f, false); }},
    {"vtk", "block.vtk", [](ModelClass& m, const QString& f) { return m.saveVTK(f); }},
    {"obj", "block.obj", [](ModelClass& m, const QString& f) { return m.saveOBJ(f); }},
    {"ply", "block.ply", [](ModelClass& m, const QString& f) { return m.savePLY(f); }},
    {"tecplot", "block.dat", [](ModelClass& m, const QString& f) { return m.saveDAT(f); }},
    {"starcd", "block.vrt", [](ModelClass& m, const QString& f) { return m.saveStarCD(f); }},
    {"binary_stl", "block.stl", [](ModelClass& m, const QString& f) { return m.saveBinarySTL(f); }},
    {"text_stl", "text_block.stl", [](ModelClass& m, const QString& f) { return m.saveTextSTL(f); }},
    {"structured_vtk", "grid.vtk", nullptr},
};

// Each variant is a face mode with the function kind and shading that it is drawn with.
struct Variant {
    int faces;
    int functionKind;
    unsigned char smooth;
};
// The order fixes each variant's column in the strip. Adding, removing or moving a row makes the
// stored pictures of every format differ.
const Variant kVariants[] = {{1, 1, 0}, {2, 1, 0}, {3, 1, 0}, {4, 1, 0}, {5, 1, 0}, {5, 2, 0}, {1, 1, 1}, {5, 1, 1}};

// The first frames of one file, left to right in the order of kVariants.
QImage framesOf(Session& s, const QString& path)
{
    QImage strip;
    for (int i = 0; i < int(std::size(kVariants)); ++i) {
        const Variant& v = kVariants[i];
        // Set before the load, because a variant that skips the branch below gets no further
        // updateView call here.
        s.view().config.shade_type = v.smooth;
        EXPECT_EQ(s.view().loadModel(path), 0);
        ModelClass* model = s.models().active();
        // Without a model on the first pass the strip is still null, which the caller asserts
        // against; on a later pass the columns left over stay black and differ from the stored
        // ones.
        if (!model) return strip;
        model->addXRotation(0.6f);
        model->addYRotation(0.4f);
        // A loaded model is taken to be in face mode 1. With the function kind matching too, the
        // frame shows what loading built; otherwise the model is switched and its view rebuilt
        // first.
        if (v.faces != 1 || v.functionKind != model->functionKind) {
            model->setViewFaces(v.faces);
            model->functionKind = v.functionKind;
            model->needUpdate = 1;
            GLContextGuard guard(&s.view());
            model->updateView();
        }
        const QImage frame = s.view().grabFramebuffer().convertToFormat(QImage::Format_RGB32);
        if (strip.isNull()) {
            // The size comes from the first grabbed frame: eight frames of 112 by 84 pixels make a
            // strip of 896 by 84.
            strip = QImage(frame.width() * int(std::size(kVariants)), frame.height(), QImage::Format_RGB32);
            strip.fill(Qt::black);
        }
        // The painter is a temporary, so painting has ended before the strip is returned.
        QPainter(&strip).drawImage(i * frame.width(), 0, frame);
        // The model just loaded goes and index 0 becomes current again; otherwise earlier variants
        // would still be in the list when the next frame is drawn.
        s.models().remove(s.models().count() - 1);
        s.models().setActive(0);
    }
    return strip;
}

TEST(FirstFrame, EveryFormatInEveryFaceModeDrawsTheStoredPixels)
{
    Session s;
    s.view().setFixedSize(112, 84);
    s.show();
    QCoreApplication::processEvents();
    ModelClass source;
    fillBlock(source);
    const bool write = qEnvironmentVariableIsSet("TALVEX_WRITE_FIRST_FRAMES");
    for (const Format& f : kFormats) {
        SCOPED_TRACE(f.name);
        const QString path = f.save ? s.path(f.file) : s.writeFile(f.file, kStructuredVtk);
        if (f.save) {
            ASSERT_EQ(f.save(source, path), 0);
        }
        const QImage frames = framesOf(s, path);
        ASSERT_FALSE(frames.isNull());
        const QString stored = kFramesDir + f.name + ".png";
        // In this mode nothing is compared, so the test passes with whatever was drawn, provided
        // the picture can be saved.
        if (write) {
            ASSERT_TRUE(frames.save(stored));
            continue;
        }
        const QImage expected = QImage(stored).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(expected.isNull()) << stored.toStdString();
        // Checked before the loop, which reads both pictures at the same coordinates.
        ASSERT_EQ(frames.size(), expected.size());
        int differing = 0;
        for (int y = 0; y < frames.height(); ++y)
            for (int x = 0; x < frames.width(); ++x)
                if (frames.pixel(x, y) != expected.pixel(x, y)) ++differing;
        EXPECT_EQ(differing, 0);
    }
}

}  // namespace
