// The icons drawn for the program, as embedded: the tool-bar and menu icons at 32x32 and
// the preference pages' at 80x80.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>

// Pictures are kept in the order of the names, so position i in one list matches position i in the
// other when a pair is reported.
TEST(Icons, EveryIconIsItsOwnImage)
{
    const char* names[] = {
        "open", "refresh", "delete", "print", "ac_exit", "save", "startposition", "view_points",
        "view_contour_edges", "view_surface_edges", "view_faces_normal", "view_faces_surface", "view_faces_hidden",
        "view_faces_material", "view_faces_function", "view_iso", "view_intersect", "view_color_lines",
        "view_transparent", "show_axes", "boundarybox", "move_center", "rotateX", "rotateY", "rotateZ", "3d_stereo",
        "fullscreen", "ruler", "select", "splice", "fmz", "edit", "massc", "clean", "editMat", "rescale",
        "setPlaneXY", "setPlaneXZ", "setPlaneYZ", "gradient", "changeBackColor", "show", "hide",
        // The preference pages, shown at 80x80.
        "draw", "selection", "settings", "colors",
    };
    // Counts the 80x80 icons, which have to stay at the end of the list.
    const size_t pageIcons = 4;
    std::vector<QImage> images;
    for (const char* name : names) {
        SCOPED_TRACE(name);
        QImage image(QString(":/") + name);
        ASSERT_FALSE(image.isNull());
        // The number of pictures loaded so far is the index of this name. With 47 names, index 42
        // gives 46 < 47 and 32 pixels, while index 43 gives 47 and 80.
        const int side = images.size() + pageIcons < std::size(names) ? 32 : 80;
        EXPECT_EQ(image.size(), QSize(side, side));
        // Images of different formats never compare equal, so one common format makes the
        // comparison depend on the pixels.
        images.push_back(image.convertToFormat(QImage::Format_ARGB32));
    }
    for (size_t i = 0; i < images.size(); ++i)
        for (size_t j = i + 1; j < images.size(); ++j)
            EXPECT_NE(images[i], images[j]) << names[i] << " and " << names[j] << " are the same picture";
}
