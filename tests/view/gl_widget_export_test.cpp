// Pictures of the view: the magnified raster frame and its tiles, the file endings, the
// vector pages and printing, on the view in a stand-in main window.
#include "files/memory_budget.h"
#include "geometry/mesh_class.h"
#include "support/mesh_blocks.h"
#include "model/model_class.h"
#include "support/queued_dialogs.h"
#include "support/stand_in_window.h"
#include "view/gl_context_guard.h"
#include "view/gl_widget.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMainWindow>
#include <QPageSize>
#include <QPaintEngine>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <GL/gl.h>
#include <algorithm>
#include <csignal>
#include <sys/resource.h>
#include <array>
#include <cmath>
#include <vector>

namespace {
// A 200 x 150 view showing a square of side 2 that faces the viewer, at magnification 2.
class PictureTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The save dialog opens in this folder, which TheFileDialogStartsInTheLastFolder checks,
        // and the saved pictures land beside square.off.
        host.folder = dir.path();
        view = new GLWidget(&host, &host);
        host.setCentralWidget(view);
        // The fixed size keeps the window layout from stretching the view. The tests count on it:
        // quality 2 gives 400 x 300, quality 3 gives 600 x 450.
        view->setFixedSize(200, 150);
        host.show();
        // The view has no GL context until its window is shown, so the repaint and the model
        // loading have to come after this wait.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
        view->repaint();
        QFile file(dir.filePath("square.off"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Four vertices, one face and four edges: the corners lie at -1 and 1 in x and y with z =
        // 0, and the face joins them in order.
        file.write("OFF\n4 1 4\n-1 -1 0\n1 -1 0\n1 1 0\n-1 1 0\n4 0 1 2 3\n");
        // Closing flushes the text to disk before loadModel reads the file by name.
        file.close();
        ASSERT_EQ(view->loadModel(file.fileName()), 0);
        model = view->modelList.active();
        view->config.printingQuality = 2;
    }

    // Rebuilds the model's view arrays and lists after a display change.
    void refresh()
    {
        // Building the view's lists takes GL calls, so the view's context has to be current here;
        // the tests call this outside a paint event.
        GLContextGuard guard(view);
        // The flag is raised before updateView() so that the call finds the model marked as
        // changed.
        model->needUpdate = 1;
        model->updateView();
    }
    // Answers the file dialog with name inside the folder and saves.
    void saveAs(const QString& name)
    {
        // Each save takes one name from the queue. A name left over would answer the next save, so
        // queue and call stay paired here.
        dialogs.saveChoices << dir.filePath(name);
        view->save2pic();
    }
    QByteArray contents(const QString& name) const
    {
        // A file that cannot be opened reads as empty, so a check on the contents also fails when
        // the file was never written.
        QFile file(dir.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Members are destroyed in reverse order, so the queued dialogs stay installed and the folder
    // stays on disk until the window and its view are gone.
    QueuedDialogs dialogs;
    QTemporaryDir dir;
    StandInWindow host;
    // The main window owns the view once it is the central widget; the fixture just keeps the
    // pointer.
    GLWidget* view = nullptr;
    ModelClass* model = nullptr;
};
}  // namespace

namespace {
bool near(QRgb a, QRgb b, int tolerance)
{
    // The tolerance holds for each colour channel separately, and alpha is left out of the
    // comparison.
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// Pixels of row y between x0 and x1 that are neither of the two colours.
int otherPixels(const QImage& image, int y, int x0, int x1, QRgb a, QRgb b)
{
    int count = 0;
    for (int x = x0; x <= x1; ++x) {
        const QRgb p = image.pixel(x, y);
        // The condition adds 0 or 1. With the same colour passed as a and b, this counts the
        // pixels that differ from that one colour.
        count += !near(p, a, 8) && !near(p, b, 8);
    }
    return count;
}

std::array<double, 16> projectionMatrix()
{
    // The matrix is read from whichever context is current, so callers hold a GLContextGuard on
    // the view first.
    std::array<double, 16> m{};
    glGetDoublev(GL_PROJECTION_MATRIX, m.data());
    return m;
}
}  // namespace

TEST_F(PictureTest, TheRasterPictureIsTheMagnifiedFrameWithScaledLines)
{
    model->setViewEdges(2);
    refresh();
    view->config.lineThickness = 3;
    // Draws a frame with the new thickness, so the state recorded below is that of an ordinary
    // frame and not of the loading.
    view->updateGL();
    std::array<double, 16> before;
    float widthBefore = 0, sizeBefore = 0;
    {
        // The guard ends with this block, so the export below has to make the context current by
        // itself.
        GLContextGuard guard(view);
        before = projectionMatrix();
        glGetFloatv(GL_LINE_WIDTH, &widthBefore);
        glGetFloatv(GL_POINT_SIZE, &sizeBefore);
    }
    std::array<double, 16> captured;
    // The model keeps its own copy of the projection. The export must not leave the magnified one
    // behind, so it is compared afterwards too.
    std::copy(model->projection, model->projection + 16, captured.begin());

    saveAs("a.png");
    EXPECT_TRUE(dialogs.of("warning").isEmpty());
    const QImage picture(dir.filePath("a.png"));
    ASSERT_EQ(picture.size(), QSize(400, 300));
    const QRgb background = picture.pixel(0, 0);
    // The corner pixel lies outside the square and the middle one lies on it, which gives the two
    // reference colours for finding the edge between them.
    const QRgb face = picture.pixel(200, 150);
    EXPECT_FALSE(near(face, background, 8));
    EXPECT_TRUE(near(background, QColor::fromRgbF(view->background[0], view->background[1], view->background[2]).rgb(), 2));
    // The left edge of the square, 2 x 3 pixels wide.
    const int edge = otherPixels(picture, 150, 0, 120, background, face);
    // Six pixels are expected, with one either way for smoothing and rounding. An edge left at 3
    // pixels would fall below the range.
    EXPECT_GE(edge, 5);
    EXPECT_LE(edge, 7);

    EXPECT_EQ(view->size(), QSize(200, 150));
    // This guard lasts to the end of the test, since the glGet calls below need the view's
    // context.
    GLContextGuard guard(view);
    EXPECT_EQ(projectionMatrix(), before);
    float widthAfter = 0, sizeAfter = 0;
    glGetFloatv(GL_LINE_WIDTH, &widthAfter);
    glGetFloatv(GL_POINT_SIZE, &sizeAfter);
    EXPECT_EQ(widthAfter, widthBefore);
    EXPECT_EQ(sizeAfter, sizeBefore);
    EXPECT_TRUE(std::equal(captured.begin(), captured.end(), model->projection));
    // Entries 2 and 3 are width and height. After the export they must be the view's 200 x 150
    // again, not the picture's 400 x 300.
    EXPECT_EQ(model->viewport[2], 200);
    EXPECT_EQ(model->viewport[3], 150);
}

TEST_F(PictureTest, PointsScaleWithThePicture)
{
    model->scale(0.5f);
    // Without faces, what differs from the background is the points, so the widest run measured
    // below is a point's width.
    model->setViewFaces(0);
    model->setViewPoints(true);
    refresh();
    view->config.pointThickness = 5;
    const QImage picture = view->magnifiedFrame();
    ASSERT_EQ(picture.size(), QSize(400, 300));
    const QRgb background = picture.pixel(0, 0);
    int widest = 0;
    // Stopping at column 199, the left half, keeps a right-hand point in the same row from being
    // added to a left-hand one. The maximum over the rows is the point's full width: 5 x 2 = 10,
    // give or take one.
    for (int y = 0; y < 300; ++y) widest = std::max(widest, otherPixels(picture, y, 0, 199, background, background));
    EXPECT_GE(widest, 9);
    EXPECT_LE(widest, 11);
}

TEST_F(PictureTest, AQualityOutOfRangeCountsAsItsNearestBound)
{
    struct Case {
        int quality;
        QSize size;
    };
    // -5 and 0 count as 1, so the frame keeps the view's 200 x 150; 3 is taken as it is and gives
    // 600 x 450.
    for (const Case& c : {Case{-5, {200, 150}}, Case{0, {200, 150}}, Case{1, {200, 150}}, Case{3, {600, 450}}}) {
        view->config.printingQuality = c.quality;
        EXPECT_EQ(view->magnifiedFrame().size(), c.size) << c.quality;
    }
}

TEST_F(PictureTest, ATransparentModelGivesAnOpaquePicture)
{
    model->viewSettings.viewTransparent = 1;
    for (MeshClass* zone : model->meshes) zone->setAlpha(0.4);
    refresh();
    // PNG can store alpha, so a translucent frame would show up in the file; JPEG would hide it.
    saveAs("a.png");
    const QImage picture(dir.filePath("a.png"));
    ASSERT_FALSE(picture.isNull());
    int translucent = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) translucent += qAlpha(picture.pixel(x, y)) != 255;
    EXPECT_EQ(translucent, 0);
}

TEST_F(PictureTest, TiledPicturesEqualTheWholeOne)
{
    model->setViewEdges(2);
    refresh();
    view->config.printingQuality = 4;
    const QImage whole = view->magnifiedFrame();
    // 128 is far below the 800 x 600 frame, so the second frame has to be put together from tiles,
    // while the first used the limit the view came with.
    view->grabTileLimit = 128;
    const QImage tiled = view->magnifiedFrame();
    ASSERT_EQ(whole.size(), QSize(800, 600));
    ASSERT_EQ(tiled.size(), whole.size());
    int differing = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) differing += !near(whole.pixel(x, y), tiled.pixel(x, y), 1);
    EXPECT_EQ(differing, 0);
}

TEST_F(PictureTest, TheEndingChoosesTheFormatWhateverItsCase)
{
    struct Case {
        QString name;
        QByteArray start;
    };
    // Each entry pairs a name with the first bytes of its format. The .ps entry includes the line
    // end after the version, so an EPS header, which goes on in that line, would not pass for
    // plain PostScript.
    const Case cases[] = {
        {"a.jpg", "\xFF\xD8"},
        {"a.jpeg", "\xFF\xD8"},
        {"photo.JPG", "\xFF\xD8"},
        {"a.png", "\x89PNG\r\n\x1A\n"},
        {"a.bmp", "BM"},
        {"a.eps", "%!PS-Adobe-3.0 EPSF-3.0"},
        {"a.ps", "%!PS-Adobe-3.0\n"},
        {"a.pdf", "%PDF"},
        {"plan.SVG", "<?xml"},
        {QString::fromUtf8("снимок.svg"), "<?xml"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        saveAs(c.name);
        const QByteArray bytes = contents(c.name);
        EXPECT_TRUE(bytes.startsWith(c.start)) << bytes.left(30).toStdString();
        // The XML declaration alone could open other kinds of document, so the svg element is
        // looked for as well.
        if (c.name.endsWith("svg", Qt::CaseInsensitive)) {
            EXPECT_TRUE(bytes.contains("<svg"));
        }
    }
    EXPECT_TRUE(dialogs.of("warning").isEmpty());
}

TEST_F(PictureTest, AFailedExportWarnsAndLeavesNoFile)
{
    // In turn: no ending and no filter chosen, an ending that is not supported, and a missing
    // folder for a raster and for a vector picture.
    const QString names[] = {"pic", "a.gif", "missing/a.png", "missing/a.svg"};
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        dialogs.shown.clear();
        saveAs(name);
        const auto warnings = dialogs.of("warning");
        // This must stop the test on failure, because the next line reads the first entry.
        ASSERT_EQ(warnings.size(), 1);
        EXPECT_EQ(warnings[0].text, dir.filePath(name) + ": Error saving file.");
        EXPECT_FALSE(QFile::exists(dir.filePath(name)));
    }
    // Cancelled: nothing written, nothing said.
    dialogs.shown.clear();
    // Nothing is queued here, so the dialog answers with a null name, as if cancelled.
    view->save2pic();
    EXPECT_TRUE(dialogs.of("warning").isEmpty());
    EXPECT_EQ(dialogs.of("save").size(), 1);
    // Listing the folder also catches a file left under some other name; square.off comes from
    // SetUp.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"square.off"});
}

TEST_F(PictureTest, ANameWithoutEndingTakesTheEndingOfTheChosenFilter)
{
    struct Case {
        const char* typed;
        const char* filter;
        const char* written;  // null: not written, with the warning
    };
    // "jpeg" without a dot is a plain name and takes the first ending of its filter, giving
    // jpeg.jpg. "big.txt" already has an ending, which the filter does not replace, so it fails.
    const Case cases[] = {
        {"big", "PNG - portable network graphics(*.png)", "big.png"},
        {"jpeg", "JPG - JPEG(*.jpg *.jpeg)", "jpeg.jpg"},
        {"page", "SVG - Scalable Vector Graphics(*.svg)", "page.svg"},
        {"big.txt", "PNG - portable network graphics(*.png)", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        dialogs.shown.clear();
        // The filter has to be queued before the save, because the dialog hands out name and
        // filter in the same call.
        dialogs.saveFilters << c.filter;
        saveAs(c.typed);
        if (c.written) {
            EXPECT_TRUE(dialogs.of("warning").isEmpty());
            EXPECT_FALSE(contents(c.written).isEmpty());
            if (QString(c.written).endsWith(".png")) {
                EXPECT_FALSE(QImage(dir.filePath(c.written)).isNull());
            }
        } else {
            ASSERT_EQ(dialogs.of("warning").size(), 1);
            EXPECT_EQ(dialogs.of("warning")[0].text, dir.filePath(c.typed) + ": Error saving file.");
        }
        // Holds for both outcomes: a picture is written under the completed name instead of the
        // typed one, and a failed save writes nothing.
        EXPECT_FALSE(QFile::exists(dir.filePath(c.typed)));
    }
}

TEST_F(PictureTest, AnUnfinishedVectorPageLeavesNoFileEvenInPlaceOfAnOldOne)
{
    QFile old(dir.filePath("page.eps"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an old picture");
    old.close();
    // Files of this process may not grow beyond 64 bytes: the page's writing fails.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Copying the saved limits keeps the hard limit, so the soft one can be raised again
    // afterwards without privileges.
    rlimit small = saved;
    small.rlim_cur = 64;
    // Going over the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
    // write fail with an error that the export can report.
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    saveAs("page.eps");
    // The limit is lifted before the checks, since it holds for the whole process and would also
    // cut off test output written to a file.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, handler);
    EXPECT_EQ(dialogs.of("warning").size(), 1u);
    // The old picture must be gone too: what remained under this name would otherwise pass for the
    // result of the save.
    EXPECT_FALSE(QFile::exists(dir.filePath("page.eps")));
}

TEST_F(PictureTest, TheFileDialogStartsInTheLastFolder)
{
    view->save2pic();
    const auto asked = dialogs.of("save");
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].title, "Save image As...");
    // The queued dialog records folder and filter joined by a bar, so this compares both at once.
    EXPECT_EQ(asked[0].text,
              dir.path() +
                  "|JPG - JPEG(*.jpg *.jpeg);;PNG - portable network graphics(*.png);;BMP - Bitmap Picture(*.bmp);;"
                  "SVG - Scalable Vector Graphics(*.svg);;PDF - Portable Document Format (*.pdf);;PS - "
                  "PostScript(*.ps);;EPS - Encapsulated PostScript(*.eps);;");
}

TEST_F(PictureTest, TheVectorSortFollowsTheBspSetting)
{
    struct Case {
        bool bsp;
        int sort, options;
    };
    for (const Case& c : {Case{true, 3, 538}, Case{false, 2, 528}}) {
        view->config.isBSPenable = c.bsp;
        saveAs("a.eps");
        EXPECT_EQ(view->lastVectorPage.sort, c.sort);
        EXPECT_EQ(view->lastVectorPage.options, c.options);
        // One pass means that the page fitted the starting buffer;
        // AnOverflowingPageIsDrawnAgainWithALargerBuffer covers the other case.
        EXPECT_EQ(view->lastVectorPage.passes, 1);
    }
}

TEST_F(PictureTest, FunctionColoursAndAxisLabelsReachTheVectorPage)
{
    MeshClass* zone = model->meshes.first();
    std::vector<double> values;
    // xyz holds three coordinates per vertex, so index 3 * v is the x of vertex v, and the
    // function's value is the x position.
    for (int v = 0; v < zone->nVertices; ++v) values.push_back(zone->xyz[3 * v]);
    addVertexFunc(*zone, values);
    model->nodeFunctionNames = {"x"};
    // The function and its name must be in place before the data are prepared, and it can be
    // selected for display after that.
    ASSERT_EQ(model->prepareData(), 0);
    model->functionKind = 1;
    model->currentFunction = 0;
    model->setViewFaces(5);
    model->viewSettings.showAxes = 1;
    refresh();
    // Texture coordinates carry the function's colours; without them the colour search below would
    // have nothing to find.
    ASSERT_NE(zone->texCoords, nullptr);

    saveAs("a.svg");
    const QString svg = QString::fromUtf8(contents("a.svg"));
    bool blue = false, red = false;
    const QRegularExpression fill("fill=\"#([0-9a-fA-F]{6})\"");
    for (auto it = fill.globalMatch(svg); it.hasNext();) {
        const QColor colour("#" + it.next().captured(1));
        // Greys are skipped because Qt gives them the hue -1, which would count as red in the test
        // below.
        if (colour.hsvSaturation() < 100) continue;
        const int hue = colour.hsvHue();
        blue = blue || std::abs(hue - 240) <= 20;
        // Red sits where the hue circle closes, so it takes both ends: 0 to 20 and 340 to 359.
        red = red || hue <= 20 || hue >= 340;
    }
    EXPECT_TRUE(blue);
    EXPECT_TRUE(red);
    for (const char* label : {">X<", ">Y<", ">Z<"}) EXPECT_TRUE(svg.contains(label)) << label;
}

TEST_F(PictureTest, AnOverflowingPageIsDrawnAgainWithALargerBuffer)
{
    // The creation date may differ between two saves of the same picture, so its line is removed
    // before pages are compared.
    const auto withoutDate = [](QByteArray page) {
        return QString::fromLatin1(page).remove(QRegularExpression("%%CreationDate:[^\n]*\n"));
    };
    saveAs("one.eps");
    ASSERT_EQ(view->lastVectorPage.passes, 1);
    // A start of 16 is too small for the page, which forces at least one more pass.
    view->vectorBufferStart = 16;
    saveAs("many.eps");
    EXPECT_GT(view->lastVectorPage.passes, 1);
    EXPECT_GT(view->lastVectorPage.buffer, 16);
    const QByteArray many = contents("many.eps");
    EXPECT_TRUE(many.trimmed().endsWith("%%EOF"));
    // The page must equal the one drawn in a single pass, so nothing from an overflowed attempt
    // may stay in the file.
    EXPECT_EQ(withoutDate(many), withoutDate(contents("one.eps")));

    // The small starting buffer still applies here, so the PDF goes through the repeated drawing
    // as well.
    saveAs("many.pdf");
    const QByteArray pdf = contents("many.pdf");
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_TRUE(pdf.contains("trailer"));
    EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
}

TEST_F(PictureTest, APrintedPageHoldsThePicture)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("page.pdf"));
    view->printGLprint(&printer);
    const QByteArray page = contents("page.pdf");
    EXPECT_GT(page.size(), 1000);
    EXPECT_TRUE(page.startsWith("%PDF"));

    view->printGLpreview();
    const auto previews = dialogs.of("print");
    ASSERT_EQ(previews.size(), 1);
    // "high" stands for a resolution above 300. The queued dialog paints no page here because
    // printPages is off.
    EXPECT_EQ(previews[0].text, "high landscape");
}

// A printer whose pages keep where each image lands, in device pixels, instead of printing.
class PlacementPrinter : public QPrinter {
public:
    PlacementPrinter() : QPrinter(QPrinter::HighResolution) {}
    // QPainter draws through the engine returned here, so the printer's own output is bypassed.
    // The method is const but hands out a modifiable pointer, hence the mutable member.
    QPaintEngine* paintEngine() const override { return &engine; }

    struct Engine : QPaintEngine {
        // Claiming all features keeps QPainter from emulating transforms or splitting up the
        // drawing, so the picture arrives in one call.
        Engine() : QPaintEngine(AllFeatures) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState& state) override
        {
            // The state carries a transform just when it has changed, so the last one is kept for
            // the drawing calls that follow.
            if (state.state() & DirtyTransform) transform = state.transform();
        }
        // A picture may arrive as a pixmap or as an image, so both calls record it. The transform
        // turns the target rectangle into device pixels.
        void drawPixmap(const QRectF& r, const QPixmap&, const QRectF&) override { images.push_back(transform.mapRect(r)); }
        void drawImage(const QRectF& r, const QImage&, const QRectF&, Qt::ImageConversionFlags) override
        {
            images.push_back(transform.mapRect(r));
        }
        Type type() const override { return User; }

        QTransform transform;
        std::vector<QRectF> images;
    };
    mutable Engine engine;
};

TEST_F(PictureTest, APrintedPageCentresThePictureInItsOwnShape)
{
    PlacementPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("tall.pdf"));
    printer.setPageSize(QPageSize(QSizeF(100, 200), QPageSize::Millimeter));  // far from the view's 4:3
    view->printGLprint(&printer);
    ASSERT_EQ(printer.engine.images.size(), 1u);
    const QSize page = printer.pageRect(QPrinter::DevicePixel).toRect().size();
    const QRect expected = GLWidget::printTarget(QSize(400, 300), page);
    EXPECT_EQ(printer.engine.images[0].toRect(), expected);
    // The 4:3 picture fills the width of the 1:2 page and leaves bands above and below. On 1000 x
    // 2000 pixels it would be 750 high and start at 625.
    EXPECT_GT(expected.top(), 0);
}

TEST(PrintTarget, ThePictureFillsOneSideAndIsCentredOnTheOther)
{
    struct Case {
        QSize picture, page;
        QRect target;
    };
    // A 400 x 300 picture on 1000 x 1000 fills the width, is 750 high and starts at (1000 - 750) /
    // 2 = 125. Odd spare pixels round down: a page width of 1003 leaves 3 beside the square, so it
    // starts at 1.
    const Case cases[] = {
        {{400, 300}, {1000, 1000}, {0, 125, 1000, 750}},
        {{300, 400}, {1000, 1000}, {125, 0, 750, 1000}},
        {{400, 300}, {1001, 750}, {0, 0, 1000, 750}},
        {{100, 100}, {1001, 1000}, {0, 0, 1000, 1000}},
        {{100, 100}, {1003, 1000}, {1, 0, 1000, 1000}},
    };
    for (const Case& c : cases) EXPECT_EQ(GLWidget::printTarget(c.picture, c.page), c.target);
}


TEST_F(PictureTest, APictureOverTheMemoryBudgetIsRefusedBeforeItIsDrawn)
{
    // The 400 x 300 picture takes four bytes a pixel.
    struct Budget {
        // The budget is shared by the whole process. The destructor puts it back even when a
        // failed ASSERT leaves the test early.
        long long kept = derivedArrayBudget();
        ~Budget() { derivedArrayBudget() = kept; }
    } restore;
    const long long bytes = 4LL * 400 * 300;
    // The picture needs 480000 bytes, so a budget of 479999 must refuse it. Below, a budget of
    // exactly 480000 lets it through: the bound is inclusive.
    derivedArrayBudget() = bytes - 1;
    saveAs("big.png");
    ASSERT_EQ(dialogs.of("warning").size(), 1);
    EXPECT_EQ(dialogs.of("warning")[0].text, dir.filePath("big.png") + ": Error saving file.");
    EXPECT_FALSE(QFile::exists(dir.filePath("big.png")));
    view->printGLpreview();
    // The preview is refused before its dialog opens, and its warning has no file name to put in
    // front.
    EXPECT_TRUE(dialogs.of("print").isEmpty());
    ASSERT_EQ(dialogs.of("warning").size(), 2);
    EXPECT_EQ(dialogs.of("warning")[1].text, "Error saving file.");

    derivedArrayBudget() = bytes;
    saveAs("fits.png");
    EXPECT_EQ(QImage(dir.filePath("fits.png")).size(), QSize(400, 300));
    view->printGLpreview();
    EXPECT_EQ(dialogs.of("print").size(), 1);
    // Still the two earlier warnings: neither the fitting save nor its preview added one.
    EXPECT_EQ(dialogs.of("warning").size(), 2);
}

TEST_F(PictureTest, APageOfAHiddenModelIsACompleteEmptyPage)
{
    model->setVisible(false);
    for (const char* name : {"empty.eps", "empty.svg", "empty.pdf"}) {
        SCOPED_TRACE(name);
        saveAs(name);
        const QByteArray page = contents(name);
        // Each format's closing mark shows that the page was finished although there was nothing
        // to draw; a missing file reads as empty and fails here.
        EXPECT_TRUE(page.trimmed().endsWith(QByteArray(name).endsWith("svg") ? "</svg>" : "%%EOF"));
    }
    EXPECT_TRUE(dialogs.of("warning").isEmpty());
}
