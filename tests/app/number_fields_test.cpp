// The spin boxes of the preferences dialog and the Cells neighbours panel refuse typed
// "nan", "inf" and exponents: what they hold stays a finite number of their range.
#include "model_tree_support.h"
#include "panels/neighbours_control.h"
#include "preferences_fixture.h"

#include <QAbstractSpinBox>
#include <QTest>

#include <cmath>

namespace {
double valueOf(const QAbstractSpinBox* box)
{
    if (const auto* spin = qobject_cast<const QSpinBox*>(box)) return spin->value();
    if (const auto* spin = qobject_cast<const QDoubleSpinBox*>(box)) return spin->value();
    ADD_FAILURE() << "not a number spin box";
    return 0;
}

// Types each text over the whole field and presses Return.
void expectRefused(const QList<QAbstractSpinBox*>& boxes)
{
    ASSERT_FALSE(boxes.isEmpty());
    for (QAbstractSpinBox* box : boxes) {
        SCOPED_TRACE(box->objectName().toStdString());
        const double before = valueOf(box);
        for (const char* text : {"nan", "inf", "-inf"}) {
            SCOPED_TRACE(text);
            box->selectAll();
            QTest::keyClicks(box, text);
            QTest::keyClick(box, Qt::Key_Return);
            EXPECT_EQ(valueOf(box), before);
        }
        // The exponent is refused; the digits around it make a number in the range.
        box->selectAll();
        QTest::keyClicks(box, "1e308");
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_TRUE(std::isfinite(valueOf(box)));
        EXPECT_LE(std::fabs(valueOf(box)), 1e6);
    }
}
}  // namespace

TEST_F(PreferencesTest, NumberFieldsRefuseWhatIsNotAFiniteNumber)
{
    ConfigDialog& dialog = open();
    dialog.show();
    expectRefused(dialog.findChildren<QAbstractSpinBox*>());
}

TEST(NeighboursNumbers, TheFieldsRefuseWhatIsNotAFiniteNumber)
{
    Session s;
    s.show();
    addToView(s, meshModel("a"));
    s.window().createPanel(PanelKind::Neighbours);
    QDockWidget* panel = s.window().panel(PanelKind::Neighbours);
    ASSERT_NE(panel, nullptr);
    panel->show();
    expectRefused(panel->findChildren<QAbstractSpinBox*>());
}
