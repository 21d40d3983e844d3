// The first view and "Start Position" show the whole model, and the window's resizes keep
// it whole, for models much longer than wide and much taller than wide.
#include "session_fixture.h"

#include <GL/glu.h>

#include <QAction>

#include <algorithm>

namespace {

// A box of the given sides about the origin, its six faces as quadrilaterals.
QByteArray boxOff(double sx, double sy, double sz)
{
    QByteArray text = "OFF\n8 6 12\n";
    for (int v = 0; v < 8; ++v)
        text += QByteArray::number((v & 1 ? 0.5 : -0.5) * sx) + ' ' + QByteArray::number((v & 2 ? 0.5 : -0.5) * sy) +
                ' ' + QByteArray::number((v & 4 ? 0.5 : -0.5) * sz) + '\n';
    text += "4 0 2 3 1\n4 4 5 7 6\n4 0 1 5 4\n4 2 6 7 3\n4 0 4 6 2\n4 1 3 7 5\n";
    return text;
}

// Every corner of the model's box, projected with the matrices of its last frame, lies in
// the viewport; and the box is not lost in it: it spans most of the shorter side.
void expectWholeInView(const ModelClass& model)
{
    const int* vp = model.viewport;
    double lo[2] = {1e30, 1e30}, hi[2] = {-1e30, -1e30};
    for (int c = 0; c < 8; ++c) {
        const double p[3] = {c & 1 ? model.bboxMax[0] : model.bboxMin[0], c & 2 ? model.bboxMax[1] : model.bboxMin[1],
                             c & 4 ? model.bboxMax[2] : model.bboxMin[2]};
        double w[3];
        ASSERT_TRUE(gluProject(p[0], p[1], p[2], model.modelview, model.projection, vp, &w[0], &w[1], &w[2]));
        for (int a = 0; a < 2; ++a) {
            lo[a] = std::min(lo[a], w[a]);
            hi[a] = std::max(hi[a], w[a]);
        }
    }
    EXPECT_GE(lo[0], vp[0]);
    EXPECT_LE(hi[0], vp[0] + vp[2]);
    EXPECT_GE(lo[1], vp[1]);
    EXPECT_LE(hi[1], vp[1] + vp[3]);
    EXPECT_GT(std::max(hi[0] - lo[0], hi[1] - lo[1]), 0.7 * std::min(vp[2], vp[3]));
}

TEST(ViewFit, LongAndTallModelsStayWholeAfterLoadStartPositionAndResizes)
{
    struct Case {
        const char* name;
        double sx, sy, sz;
    };
    for (const Case& c : {Case{"long", 10, 1, 1}, Case{"tall", 1, 10, 1}}) {
        SCOPED_TRACE(c.name);
        Session s;
        s.show();
        ASSERT_TRUE(s.window().loadFile(s.writeFile("box.off", boxOff(c.sx, c.sy, c.sz))));
        waitForSettledView(s);
        ModelClass& model = *s.models().active();
        {
            SCOPED_TRACE("after load");
            expectWholeInView(model);
        }
        model.scale(4.0f);
        s.ui().actionStartPosition->trigger();
        waitForSettledView(s);
        {
            SCOPED_TRACE("after Start Position");
            expectWholeInView(model);
        }
        for (const QSize size : {QSize(1300, 600), QSize(640, 900), QSize(640, 480)}) {
            SCOPED_TRACE(QString("window %1x%2").arg(size.width()).arg(size.height()).toStdString());
            s.window().resize(size);
            waitForSettledView(s);
            expectWholeInView(model);
        }
    }
}

}  // namespace
