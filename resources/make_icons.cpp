// Draws the tool-bar and menu icons (32x32 PNG) and the preference page icons (80x80,
// drawn on the same 32-unit grid) into the folder given as the argument.
// The PNGs are committed; rerun this after changing a drawing:
//   ninja -C build talvex_make_icons && QT_QPA_PLATFORM=offscreen build/talvex_make_icons resources/icons
// Letters are drawn as strokes, not with a font, so the output is the same on every machine.
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Renders a table of small vector drawings to PNG files. icons() pairs a file name stem with a
// drawing function and a pixel size; main walks that table, gives each drawing a fresh transparent
// image and a painter scaled so that 32 units span it, runs the function and saves the result. The
// drawings share a few helpers for letters, arrow heads, cubes and the like. A pen or brush set by
// a helper stays set on the painter, so the order of calls inside a drawing matters, but nothing
// has to be restored at its end because the painter is not reused.
const QColor kInk(40, 40, 48);
const QColor kBlue(50, 100, 200);
const QColor kRed(200, 50, 40);
const QColor kGreen(40, 150, 60);
const QColor kYellow(235, 190, 50);

// Solid pen with round ends and corners. The width is in grid units, not pixels, because main
// scales the painter: width 2 comes out 2 pixels wide in a 32-pixel icon and 5 in an 80-pixel one.
// Dashed outlines build their QPen directly instead.
QPen pen(const QColor& c, double w) { return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// A letter of X, Y, Z as strokes inside the box (x, y, w, h).
void letter(QPainter& p, char c, double x, double y, double w, double h)
{
    // The strokes use whatever pen the caller has set, and its round ends reach half the pen width
    // beyond the box. A character other than the three below draws nothing.
    switch (c) {
    case 'X':
        p.drawLine(QPointF(x, y), QPointF(x + w, y + h));
        p.drawLine(QPointF(x + w, y), QPointF(x, y + h));
        break;
    case 'Y':
        // The two arms meet in the middle of the box and the stem drops from there: in the box
        // (10, 2, 12, 12) the joint is at (16, 8).
        p.drawLine(QPointF(x, y), QPointF(x + w / 2, y + h / 2));
        p.drawLine(QPointF(x + w, y), QPointF(x + w / 2, y + h / 2));
        p.drawLine(QPointF(x + w / 2, y + h / 2), QPointF(x + w / 2, y + h));
        break;
    case 'Z':
        p.drawPolyline(QPolygonF({QPointF(x, y), QPointF(x + w, y), QPointF(x, y + h), QPointF(x + w, y + h)}));
        break;
    }
}

// Filled triangle with its point exactly at tip. The angle is the direction it points in; since y
// grows downward, angles turn clockwise on the screen: 0 is right, 45 is down and right, -60 is up
// and right.
void arrowHead(QPainter& p, QPointF tip, double angleDeg, double size, const QColor& c)
{
    const double a = angleDeg * M_PI / 180.0;
    // back is the full length of the head along its direction; side is the same direction turned a
    // quarter and shortened to 0.6. With size 6 the base lies 6 units behind the tip and reaches
    // 3.6 to either side of the axis.
    const QPointF back(std::cos(a) * size, std::sin(a) * size);
    const QPointF side(-std::sin(a) * size * 0.6, std::cos(a) * size * 0.6);
    // Without an outline the head does not grow past tip. The painter is left with no pen, so a
    // caller that draws lines afterwards must set one again.
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(QPolygonF({tip, tip - back + side, tip - back - side}));
}

// Axis letter over a curved arrow (the three rotations).
void rotation(QPainter& p, char axis, const QColor& c)
{
    p.setPen(pen(c, 2.5));
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, counterclockwise from three o'clock. The arc
    // starts at 200 degrees and runs 200 more, through the bottom, to 40 degrees; the gap left at
    // the top is where the letter goes.
    p.drawArc(QRectF(3, 12, 26, 17), 200 * 16, 200 * 16);
    arrowHead(p, QPointF(27.5, 18), -60, 6, c);
    // Needed again because arrowHead switched the pen off; without it the letter would not show.
    p.setPen(pen(kInk, 2.5));
    letter(p, axis, 10, 2, 12, 12);
}

// Two axis letters on a square (the standard planes).
void plane(QPainter& p, char a, char b, const QColor& fill)
{
    p.setPen(pen(kInk, 1.5));
    p.setBrush(fill);
    p.drawRect(QRectF(2.5, 2.5, 27, 27));
    p.setPen(pen(kInk, 2.2));
    // Both boxes are 9 wide, 5 to 14 and 18 to 27, which leaves a gap of 4 between the letters and
    // keeps their strokes inside the square.
    letter(p, a, 5, 10, 9, 12);
    letter(p, b, 18, 10, 9, 12);
}

// The front and top faces of a small cube, used by several face modes.
void cube(QPainter& p, const QColor& front, const QColor& top, const QColor& side, const QColor& line)
{
    // Three faces that meet at (20, 12): a 16-unit front square, and a top and a right side formed
    // by shifting its edges 8 right and 8 up. Shared edges are drawn twice in the same colour, so
    // moving a corner means changing it in each polygon that uses it.
    const QPolygonF f({QPointF(4, 12), QPointF(20, 12), QPointF(20, 28), QPointF(4, 28)});
    const QPolygonF t({QPointF(4, 12), QPointF(12, 4), QPointF(28, 4), QPointF(20, 12)});
    const QPolygonF s({QPointF(20, 12), QPointF(28, 4), QPointF(28, 20), QPointF(20, 28)});
    p.setPen(pen(line, 1.5));
    p.setBrush(front);
    p.drawPolygon(f);
    p.setBrush(top);
    p.drawPolygon(t);
    p.setBrush(side);
    p.drawPolygon(s);
}

// One output file. name becomes the file name without ".png", so two entries with the same name
// would overwrite each other. draw works on the 32-unit grid whatever the size is.
struct Icon {
    const char* name;
    std::function<void(QPainter&)> draw;
    // Width and height of the image in pixels. Entries that leave it out get 32; the preference
    // pages give 80 after their drawing function.
    int size = 32;
};

// A gear of eight teeth around a hole, centred at (cx, cy).
QPainterPath gear(double cx, double cy, double outer, double inner, double hole)
{
    QPainterPath teeth;
    // Two steps for a tooth: one along its tip, one along the gap after it.
    const int steps = 16;
    for (int i = 0; i < steps; ++i) {
        const double r = i % 2 ? inner : outer;
        // A step covers 22.5 degrees centred on i * 22.5, so it ends at the angle where the next
        // begins. Step 0 runs from -11.25 to 11.25 degrees on the outer radius and step 1 starts
        // at 11.25 on the inner one; the line joining them is the straight flank of the tooth.
        const double a0 = (i - 0.5) * M_PI / 8, a1 = (i + 0.5) * M_PI / 8;
        const QPointF p0(cx + r * std::cos(a0), cy + r * std::sin(a0));
        const QPointF p1(cx + r * std::cos(a1), cy + r * std::sin(a1));
        if (i == 0)
            teeth.moveTo(p0);
        else
            teeth.lineTo(p0);
        teeth.lineTo(p1);
    }
    teeth.closeSubpath();
    QPainterPath centre;
    centre.addEllipse(QPointF(cx, cy), hole, hole);
    // The hole is cut out of the path rather than painted over, so the background stays
    // transparent there. This needs hole to be smaller than inner.
    return teeth.subtracted(centre);
}

// Builds the whole table anew on each call. The order of the entries decides only the order in
// which the files are written.
std::vector<Icon> icons()
{
    return {
        {"open",
         [](QPainter& p) {
             p.setPen(pen(kInk, 1.5));
             p.setBrush(kYellow.darker(115));
             p.drawPolygon(QPolygonF({QPointF(2, 8), QPointF(11, 8), QPointF(14, 11), QPointF(26, 11), QPointF(26, 27), QPointF(2, 27)}));
             p.setBrush(kYellow);
             // The front of the folder goes over the back drawn before it. Both share the bottom
             // edge from (2, 27) to (26, 27), while the top edge is shifted 4 to the right, which
             // makes the folder look open.
             p.drawPolygon(QPolygonF({QPointF(6, 15), QPointF(30, 15), QPointF(26, 27), QPointF(2, 27)}));
         }},
        {"refresh",
         [](QPainter& p) {
             p.setPen(pen(kGreen, 3));
             p.setBrush(Qt::NoBrush);
             // Starts at 60 degrees and runs 280 counterclockwise to 340, leaving an 80-degree gap
             // at the right. The arrow head sits over the starting end, so the arrow reads
             // clockwise.
             p.drawArc(QRectF(5, 5, 22, 22), 60 * 16, 280 * 16);
             arrowHead(p, QPointF(24, 4), -30, 7, kGreen);
         }},
        {"delete",
         [](QPainter& p) {
             p.setPen(pen(kRed, 5));
             p.drawLine(7, 7, 25, 25);
             p.drawLine(25, 7, 7, 25);
         }},
        {"print",
         [](QPainter& p) {
             p.setPen(pen(kInk, 1.5));
             p.setBrush(Qt::white);
             p.drawRect(QRectF(9, 3, 14, 10));
             p.setBrush(QColor(150, 150, 160));
             // Drawn between the two sheets: it hides the lower edge of the upper sheet, and the
             // lower sheet then lies over it as if coming out of the printer.
             p.drawRoundedRect(QRectF(3, 12, 26, 11), 2, 2);
             p.setBrush(Qt::white);
             p.drawRect(QRectF(9, 19, 14, 10));
             p.drawLine(12, 23, 20, 23);
             p.drawLine(12, 26, 20, 26);
         }},
        {"ac_exit",
         [](QPainter& p) {
             p.setPen(pen(kInk, 1.5));
             p.setBrush(QColor(140, 90, 50));
             p.drawRect(QRectF(8, 3, 16, 26));
             p.setBrush(QColor(90, 55, 30));
             // The door leaf hangs on the left edge of the frame. Its free edge is moved in to x =
             // 18 and its lower corner drops to y = 31, below the frame, so it seems to swing
             // towards the viewer.
             p.drawPolygon(QPolygonF({QPointF(8, 3), QPointF(18, 6), QPointF(18, 31), QPointF(8, 29)}));
             p.setBrush(kYellow);
             p.drawEllipse(QPointF(15, 17), 1.5, 1.5);
         }},
        {"save",
         [](QPainter& p) {
             p.setPen(pen(kInk, 1.5));
             p.setBrush(kBlue);
             p.drawPolygon(QPolygonF({QPointF(3, 3), QPointF(25, 3), QPointF(29, 7), QPointF(29, 29), QPointF(3, 29)}));
             p.setBrush(Qt::white);
             p.drawRect(QRectF(8, 3, 14, 9));
             p.setBrush(QColor(200, 200, 210));
             p.drawRect(QRectF(7, 18, 18, 11));
         }},
        {"startposition",
         [](QPainter& p) {
             p.setPen(pen(kInk, 1.5));
             p.setBrush(kRed);
             p.drawPolygon(QPolygonF({QPointF(2, 16), QPointF(16, 3), QPointF(30, 16)}));
             p.setBrush(QColor(240, 230, 200));
             p.drawRect(QRectF(6, 16, 20, 13));
             p.setBrush(QColor(140, 90, 50));
             p.drawRect(QRectF(13, 20, 6, 9));
         }},
        {"view_points",
         [](QPainter& p) {
             p.setPen(Qt::NoPen);
             p.setBrush(kInk);
             for (int i = 0; i < 3; ++i)
                 for (int j = 0; j < 3; ++j) p.drawEllipse(QPointF(6 + 10 * i, 6 + 10 * j), 2.8, 2.8);
         }},
        {"view_contour_edges",
         [](QPainter& p) {
             p.setPen(pen(kInk, 2.5));
             p.setBrush(Qt::NoBrush);
             p.drawPolygon(QPolygonF({QPointF(4, 24), QPointF(10, 5), QPointF(24, 4), QPointF(29, 18), QPointF(17, 29)}));
         }},
        {"view_surface_edges",
         [](QPainter& p) {
             // d, e and f are the midpoints of the sides ab, bc and ac, for example d = ((4 + 16)
             // / 2, (28 + 4) / 2) = (10, 16). The second triangle thus splits the first into four;
             // move them along with the corners.
             const QPointF a(4, 28), b(16, 4), c(28, 28), d(10, 16), e(22, 16), f(16, 28);
             p.setPen(pen(kInk, 1.8));
             p.drawPolygon(QPolygonF({a, b, c}));
             p.drawPolygon(QPolygonF({d, e, f}));
         }},
        {"view_faces_normal", [](QPainter& p) { cube(p, kBlue, kBlue.lighter(140), kBlue.darker(140), kInk); }},
        {"view_faces_surface",
         [](QPainter& p) {
             p.setPen(pen(kInk, 1.5));
             p.setBrush(kBlue.lighter(120));
             QPainterPath sheet(QPointF(3, 10));
             sheet.cubicTo(QPointF(12, 2), QPointF(20, 16), QPointF(29, 8));
             sheet.lineTo(QPointF(29, 22));
             sheet.cubicTo(QPointF(20, 30), QPointF(12, 16), QPointF(3, 26));
             sheet.closeSubpath();
             p.drawPath(sheet);
             p.setBrush(kGreen.lighter(120));
             p.drawPolygon(QPolygonF({QPointF(29, 8), QPointF(29, 22), QPointF(25, 24), QPointF(25, 11)}));
         }},
        {"view_faces_hidden", [](QPainter& p) { cube(p, Qt::white, QColor(190, 190, 190), QColor(110, 110, 110), Qt::black); }},
        {"view_faces_material",
         [](QPainter& p) {
             const QColor colours[] = {kRed, kGreen, kBlue, kYellow, QColor(160, 60, 180), QColor(40, 180, 190)};
             p.setPen(pen(kInk, 1));
             for (int i = 0; i < 3; ++i)
                 for (int j = 0; j < 3; ++j) {
                     // The index grows by 1 down a column and by 2 across a row, so cells that
                     // share a side differ in colour. The columns take 0 1 2, then 2 3 4, then 4 5
                     // 0 after the wrap at 6.
                     p.setBrush(colours[(i * 2 + j) % 6]);
                     p.drawRect(QRectF(2 + 9.3 * i, 2 + 9.3 * j, 9.3, 9.3));
                 }
         }},
        {"view_faces_function",
         [](QPainter& p) {
             // The gradient runs upward, from y = 30 to y = 2, so position 0 is at the bottom:
             // blue for low values and red for high ones.
             QLinearGradient g(0, 30, 0, 2);
             g.setColorAt(0.0, Qt::blue);
             g.setColorAt(0.25, Qt::cyan);
             g.setColorAt(0.5, Qt::green);
             g.setColorAt(0.75, Qt::yellow);
             g.setColorAt(1.0, Qt::red);
             p.setPen(pen(kInk, 1.5));
             p.setBrush(g);
             p.drawEllipse(QRectF(3, 3, 26, 26));
         }},
        {"view_iso",
         [](QPainter& p) {
             p.setBrush(Qt::NoBrush);
             p.setPen(pen(kRed, 2));
             p.drawEllipse(QPointF(16, 16), 13, 9);
             p.setPen(pen(kGreen, 2));
             p.drawEllipse(QPointF(16, 16), 9, 6);
             p.setPen(pen(kBlue, 2));
             p.drawEllipse(QPointF(16, 16), 5, 3);
         }},
        {"view_intersect",
         [](QPainter& p) {
             cube(p, kBlue.lighter(150), kBlue.lighter(170), kBlue.lighter(130), kInk);
             p.setPen(pen(kRed, 2));
             // Alpha 170 of 255 lets the edges of the cube show through the cutting plane, which
             // is why the cube is drawn first.
             p.setBrush(QColor(230, 60, 40, 170));
             p.drawPolygon(QPolygonF({QPointF(12, 4), QPointF(12, 28), QPointF(20, 20), QPointF(20, 4)}));
         }},
        {"view_color_lines",
         [](QPainter& p) {
             p.setBrush(Qt::NoBrush);
             const QColor colours[] = {kBlue, kGreen, kYellow.darker(120), kRed};
             for (int i = 0; i < 4; ++i) {
                 p.setPen(pen(colours[i], 2.2));
                 QPainterPath line(QPointF(2, 7 + 6.5 * i));
                 // The control points lie 6 above and 6 below the row, but the curve itself swings
                 // less than 2 either way. The last row starts at 26.5 and so stays on the canvas,
                 // although its lower control point is at 32.5.
                 line.cubicTo(QPointF(12, 1 + 6.5 * i), QPointF(20, 13 + 6.5 * i), QPointF(30, 7 + 6.5 * i));
                 p.drawPath(line);
             }
         }},
        {"view_transparent",
         [](QPainter& p) {
             p.setPen(pen(kBlue.darker(130), 1.8));
             p.setBrush(QColor(120, 180, 240, 90));
             p.drawPolygon(QPolygonF({QPointF(7, 4), QPointF(25, 4), QPointF(22, 29), QPointF(10, 29)}));
             p.setPen(pen(Qt::white, 2));
             p.drawLine(QPointF(11, 8), QPointF(13, 24));
         }},
        {"show_axes",
         [](QPainter& p) {
             // Common origin of the three axes. Red, green and blue stand for X, Y and Z here as
             // in the rotation icons, so a change of colour belongs in both places.
             const QPointF o(10, 22);
             p.setPen(pen(kRed, 2.5));
             p.drawLine(o, QPointF(27, 22));
             p.setPen(pen(kGreen, 2.5));
             p.drawLine(o, QPointF(10, 4));
             p.setPen(pen(kBlue, 2.5));
             p.drawLine(o, QPointF(3, 29));
         }},
        {"boundarybox",
         [](QPainter& p) {
             p.setPen(pen(kInk, 1.5));
             p.setBrush(Qt::NoBrush);
             p.drawRect(QRectF(4, 11, 17, 17));
             p.drawRect(QRectF(11, 4, 17, 17));
             // Joins the corners of the front square to those of the back one, which is the same
             // square shifted by (7, -7). No brush is set, so the far edges stay visible like a
             // wire frame.
             p.drawLine(4, 11, 11, 4);
             p.drawLine(21, 11, 28, 4);
             p.drawLine(4, 28, 11, 21);
             p.drawLine(21, 28, 28, 21);
         }},
        {"move_center",
         [](QPainter& p) {
             p.setPen(pen(kRed, 2));
             p.setBrush(Qt::NoBrush);
             p.drawEllipse(QPointF(16, 16), 9, 9);
             p.drawLine(16, 2, 16, 30);
             p.drawLine(2, 16, 30, 16);
         }},
        {"rotateX", [](QPainter& p) { rotation(p, 'X', kRed); }},
        {"rotateY", [](QPainter& p) { rotation(p, 'Y', kGreen); }},
        {"rotateZ", [](QPainter& p) { rotation(p, 'Z', kBlue); }},
        {"3d_stereo",
         [](QPainter& p) {
             p.setPen(pen(kInk, 2));
             p.setBrush(QColor(220, 40, 40, 200));
             p.drawRoundedRect(QRectF(2, 11, 12, 10), 3, 3);
             p.setBrush(QColor(40, 200, 220, 200));
             p.drawRoundedRect(QRectF(18, 11, 12, 10), 3, 3);
             p.setBrush(Qt::NoBrush);
             // The upper half of a circle from x = 13 to x = 19. It overlaps each lens by one
             // unit, so the bridge joins them without a gap.
             p.drawArc(QRectF(13, 12, 6, 6), 0, 180 * 16);
         }},
        {"fullscreen",
         [](QPainter& p) {
             p.setPen(pen(kInk, 2.5));
             p.drawLine(5, 5, 13, 13);
             p.drawLine(27, 5, 19, 13);
             p.drawLine(5, 27, 13, 19);
             p.drawLine(27, 27, 19, 19);
             // The heads come after the lines because arrowHead drops the pen. Each tip lies 2
             // units outside the end of its line and the base reaches back over that end, hiding
             // the round cap.
             arrowHead(p, QPointF(3, 3), 225, 6, kInk);
             arrowHead(p, QPointF(29, 3), 315, 6, kInk);
             arrowHead(p, QPointF(3, 29), 135, 6, kInk);
             arrowHead(p, QPointF(29, 29), 45, 6, kInk);
         }},
        {"ruler",
         [](QPainter& p) {
             // Moving the origin to the centre first makes the rotation turn about the middle of
             // the icon; in the other order the shape would be carried off centre. The negative
             // angle lifts the right end.
             p.translate(16, 16);
             p.rotate(-35);
             p.setPen(pen(kInk, 1.2));
             p.setBrush(kYellow);
             p.drawRect(QRectF(-15, -5, 30, 10));
             // Nine ticks, 3 units apart. Those at even positions reach down to 0.5 and those at
             // odd ones stop at -1. For negative odd i the remainder is -1, which still counts as
             // true.
             for (int i = -12; i <= 12; i += 3) p.drawLine(QPointF(i, -5), QPointF(i, i % 2 ? -1 : 0.5));
         }},
        {"select",
         [](QPainter& p) {
             // pen() makes solid lines only, so the dashed one is built here. Qt measures dashes
             // in pen widths, so a wider pen also gives longer dashes.
             QPen dashed(kInk, 1.8, Qt::DashLine);
             p.setPen(dashed);
             p.setBrush(QColor(50, 100, 200, 60));
             p.drawRect(QRectF(4, 6, 24, 20));
         }},
        {"splice",
         [](QPainter& p) {
             p.setPen(pen(kInk, 1.5));
             p.setBrush(kBlue.lighter(150));
             p.drawRect(QRectF(2, 6, 13, 20));
             p.drawRect(QRectF(17, 6, 13, 20));
             p.setPen(pen(kRed, 2));
             // Three stitches, at y = 9, 14 and 19; the next would be 24, past the limit. Each
             // crosses the gap between x = 15 and x = 17 and slopes down by 2.
             for (int y = 9; y <= 23; y += 5) p.drawLine(11, y, 21, y + 2);
         }},
        {"fmz",
         [](QPainter& p) {
             p.setPen(pen(kInk, 3.5));
             p.setBrush(Qt::NoBrush);
             p.drawEllipse(QRectF(9, 4, 14, 24));
             p.drawLine(QPointF(10, 24), QPointF(22, 8));
         }},
        {"edit",
         [](QPainter& p) {
             p.translate(16, 16);
             // The pencil is laid out upright, with its eraser at the top and its tip at (0, 14).
             // Turning it 45 degrees clockwise brings the tip to about (6, 26), at the lower left.
             p.rotate(45);
             p.setPen(pen(kInk, 1.2));
             p.setBrush(kYellow);
             p.drawRect(QRectF(-4, -13, 8, 20));
             p.setBrush(QColor(240, 200, 160));
             p.drawPolygon(QPolygonF({QPointF(-4, 7), QPointF(4, 7), QPointF(0, 14)}));
             p.setBrush(QColor(230, 120, 140));
             p.drawRect(QRectF(-4, -16, 8, 3));
         }},
        {"massc",
         [](QPainter& p) {
             p.setPen(pen(kGreen, 5));
             p.drawLine(16, 5, 16, 27);
             p.drawLine(5, 16, 27, 16);
         }},
        {"clean",
         [](QPainter& p) {
             p.translate(16, 16);
             p.rotate(-30);
             p.setPen(pen(kInk, 1.5));
             p.setBrush(QColor(240, 120, 140));
             p.drawRoundedRect(QRectF(-12, -6, 14, 12), 2, 2);
             p.setBrush(Qt::white);
             p.drawRoundedRect(QRectF(2, -6, 10, 12), 2, 2);
         }},
        {"editMat",
         [](QPainter& p) {
             p.translate(16, 16);
             // Same scheme as the pencil: handle, metal ring and bristles are stacked along y, and
             // the turn points the bristles to the lower left.
             p.rotate(40);
             p.setPen(pen(kInk, 1.2));
             p.setBrush(QColor(140, 90, 50));
             p.drawRect(QRectF(-2.5, -15, 5, 15));
             p.setBrush(QColor(180, 180, 190));
             p.drawRect(QRectF(-3.5, 0, 7, 4));
             p.setBrush(kRed);
             p.drawPolygon(QPolygonF({QPointF(-3.5, 4), QPointF(3.5, 4), QPointF(0, 14)}));
         }},
        {"rescale",
         [](QPainter& p) {
             p.setPen(pen(kInk, 2));
             p.setBrush(Qt::NoBrush);
             p.drawRect(QRectF(3, 3, 26, 26));
             p.setBrush(kBlue.lighter(140));
             p.setPen(pen(kBlue, 1.5));
             p.drawRect(QRectF(9, 9, 14, 14));
         }},
        {"setPlaneXY", [](QPainter& p) { plane(p, 'X', 'Y', QColor(250, 210, 200)); }},
        {"setPlaneXZ", [](QPainter& p) { plane(p, 'X', 'Z', QColor(210, 240, 210)); }},
        {"setPlaneYZ", [](QPainter& p) { plane(p, 'Y', 'Z', QColor(205, 215, 250)); }},
        {"gradient",
         [](QPainter& p) {
             QLinearGradient g(0, 29, 0, 3);
             g.setColorAt(0.0, Qt::blue);
             g.setColorAt(0.5, Qt::green);
             g.setColorAt(1.0, Qt::red);
             p.setPen(pen(kInk, 1.5));
             p.setBrush(g);
             p.drawRect(QRectF(10, 3, 12, 26));
         }},
        {"show",
         [](QPainter& p) {
             // An open eye: the model is shown.
             QPainterPath eye;
             eye.moveTo(3, 16);
             // A quadratic curve goes only halfway to its control point: from y = 16 with the
             // control at 2, the lid peaks at 9. The lower lid mirrors it and reaches 23.
             eye.quadTo(16, 2, 29, 16);
             eye.quadTo(16, 30, 3, 16);
             p.setPen(pen(kInk, 2));
             p.setBrush(Qt::white);
             p.drawPath(eye);
             p.setPen(Qt::NoPen);
             p.setBrush(kBlue);
             p.drawEllipse(QPointF(16, 16), 5.5, 5.5);
             p.setBrush(kInk);
             p.drawEllipse(QPointF(16, 16), 2.5, 2.5);
         }},
        {"hide",
         [](QPainter& p) {
             // A closed eye with its lashes: the model is hidden.
             QPainterPath lid;
             lid.moveTo(3, 14);
             lid.quadTo(16, 26, 29, 14);
             p.setPen(pen(kInk, 2));
             p.setBrush(Qt::NoBrush);
             p.drawPath(lid);
             // The lashes start just under the lid, whose lowest point is y = 20 in the middle.
             // The pen is 2 wide, so the half unit between the centre lash and the curve is
             // covered.
             for (const QLineF& lash : {QLineF(8, 18.5, 5.5, 23), QLineF(16, 20.5, 16, 26), QLineF(24, 18.5, 26.5, 23)})
                 p.drawLine(lash);
         }},
        {"changeBackColor",
         [](QPainter& p) {
             p.setPen(pen(kInk, 1.5));
             p.setBrush(QColor(225, 195, 150));
             QPainterPath board;
             board.addEllipse(QRectF(2, 5, 28, 22));
             QPainterPath hole;
             hole.addEllipse(QRectF(19, 17, 6, 6));
             // Subtracting the thumb hole keeps it transparent; a white circle would show on a
             // toolbar of another colour.
             p.drawPath(board.subtracted(hole));
             const QColor colours[] = {kRed, kGreen, kBlue, kYellow};
             // Matched with colours by index, so both arrays and the loop limit must change
             // together.
             const QPointF spots[] = {QPointF(9, 12), QPointF(16, 9), QPointF(23, 11), QPointF(9, 20)};
             p.setPen(Qt::NoPen);
             for (int i = 0; i < 4; ++i) {
                 p.setBrush(colours[i]);
                 p.drawEllipse(spots[i], 2.8, 2.8);
             }
         }},
        // The four pages of the preferences dialog.
        {"draw",
         [](QPainter& p) {
             // A pencil over the stroke it drew.
             p.setPen(pen(kBlue, 2));
             p.setBrush(Qt::NoBrush);
             QPainterPath stroke(QPointF(3, 27));
             stroke.cubicTo(QPointF(8, 20), QPointF(12, 30), QPointF(17, 24));
             p.drawPath(stroke);
             // The stroke has to be drawn before this point, or it would be moved and turned along
             // with the pencil.
             p.translate(21, 13);
             p.rotate(45);
             p.setPen(pen(kInk, 1));
             p.setBrush(kGreen.lighter(130));
             p.drawRect(QRectF(-3, -11, 6, 16));
             p.setBrush(QColor(240, 200, 160));
             p.drawPolygon(QPolygonF({QPointF(-3, 5), QPointF(3, 5), QPointF(0, 11)}));
             p.setBrush(kInk);
             // The dark point follows the sides of the wooden cone: that is 3 wide on either side
             // at y = 5 and closes at y = 11, so at y = 9 it is 3 * 2 / 6 = 1 on either side.
             p.drawPolygon(QPolygonF({QPointF(-1, 9), QPointF(1, 9), QPointF(0, 11)}));
         },
         80},
        {"selection",
         [](QPainter& p) {
             // A dashed marquee and the arrow that drew it.
             p.setPen(QPen(kInk, 1.5, Qt::DashLine));
             p.setBrush(QColor(50, 100, 200, 50));
             p.drawRect(QRectF(3, 3, 20, 16));
             p.setPen(pen(kInk, 1.2));
             p.setBrush(Qt::white);
             p.drawPolygon(QPolygonF({QPointF(15, 12), QPointF(15, 29), QPointF(19, 25), QPointF(22, 31),
                                      QPointF(25, 29.5), QPointF(22, 24), QPointF(27, 23)}));
         },
         80},
        {"settings",
         [](QPainter& p) {
             p.setPen(pen(kInk, 1.2));
             p.setBrush(QColor(150, 155, 170));
             p.drawPath(gear(16, 16, 13.5, 10, 4.5));
         },
         80},
        {"colors",
         [](QPainter& p) {
             // A colour wheel of twelve hues.
             p.setPen(Qt::NoPen);
             const QRectF wheel(3, 3, 26, 26);
             // Hue and position use the same angle, 30 degrees a slice, counterclockwise from
             // three o'clock. For i = 4 a green slice of hue 120 starts at 120 degrees; drawPie
             // takes the angles times 16.
             for (int i = 0; i < 12; ++i) {
                 p.setBrush(QColor::fromHsv(i * 30, 220, 235));
                 p.drawPie(wheel, i * 30 * 16, 30 * 16);
             }
             p.setBrush(Qt::white);
             p.drawEllipse(QPointF(16, 16), 5, 5);
             p.setPen(pen(kInk, 1.2));
             // The white brush of the hub must go first, otherwise the outline ellipse would be
             // filled and cover the wheel.
             p.setBrush(Qt::NoBrush);
             p.drawEllipse(wheel);
         },
         80},
    };
}

}  // namespace

int main(int argc, char** argv)
{
    // Qt takes the options it knows, such as -platform, out of argc and argv here, so the count
    // below sees just the program name and the folder.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    // Stops at the first file that cannot be written, with exit code 1; files saved before it
    // remain. Wrong usage gives 2.
    for (const Icon& icon : icons()) {
        QImage image(icon.size, icon.size, QImage::Format_ARGB32);
        // A new QImage holds undefined pixels, so it must be cleared before drawing; transparent
        // leaves the area around the shape see-through.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // Maps the 32-unit grid to the image, 2.5 pixels a unit for size 80. Dividing by 32.0
        // matters: with integers, 80 / 32 would give 2.
        painter.scale(icon.size / 32.0, icon.size / 32.0);
        icon.draw(painter);
        // Painting has to be finished before the image is saved.
        painter.end();
        const QString path = folder + "/" + icon.name + ".png";
        // The format follows from the ".png" suffix. The folder must already exist, since save
        // does not create it.
        if (!image.save(path)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
