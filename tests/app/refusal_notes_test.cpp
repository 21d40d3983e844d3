// The status bar's note of a refused typed value, the same for the Point panel, the splice
// tolerance and the Intersection panel's normal: said in the interface's language, and
// not taken back over a message that came after it.
#include "model_tree_support.h"
#include "panels/intersect_control.h"
#include "panels/point_control.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <limits>

TEST(RefusalNotes, EachSaysItInRussianAndLeavesAMessageThatCameAfter)
{
    Session s(1);
    s.show();
    ModelClass* model = addToView(s, meshModel("a"));
    model->currentPick = PickRecord{1, 0, 1, 1};
    s.view().pointEditClick();
    flushDeletes();
    PointControl* point = s.ui().pointDock.get();
    IntersectControl* intersect = s.ui().intersectDock;
    ASSERT_NE(point, nullptr);
    ASSERT_NE(intersect, nullptr);
    struct Case {
        const char* name;
        std::function<void()> refuse;
        QString note;
    };
    const Case cases[] = {
        {"point",
         [&] {
             point->ui->lnEd_Y->setText("abc");
             point->ui->pushButton->click();
         },
         "\"abc\" не годится как координата: точка не сдвинута"},
        {"splice",
         [&] {
             s.dialogs.doubles = {std::numeric_limits<double>::quiet_NaN()};
             s.view().windowAction("actionSplice")->trigger();
         },
         "\"nan\" не является конечным допуском: вершины не склеены"},
        {"normal",
         [&] {
             intersect->ui->lineEdit_normal->selectAll();
             QTest::keyClicks(intersect->ui->lineEdit_normal, "0;0;0");
             QTest::keyClick(intersect->ui->lineEdit_normal, Qt::Key_Return);
         },
         "\"0;0;0\" не задаёт нормаль плоскости: её длина равна нулю"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.refuse();
        EXPECT_EQ(s.status(), c.note);
    }
    // A frame with news (another picked vertex) replaces the note, and stays past its time.
    model->currentPick = PickRecord{1, 0, 2, 1};
    s.view().updateGL();
    const QString news = s.status();
    EXPECT_TRUE(news.contains("(0;1;0)")) << news.toStdString();
    QTest::qWait(kRefusalShownMs + 500);
    EXPECT_EQ(s.status(), news);
}
