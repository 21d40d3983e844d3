#pragma once
// What a model needs of its view to write text into the 3D picture: the view draws the
// text at the window position of a point of the current model-view space.
class QFont;
class QString;

class ViewTextRenderer {
public:
    virtual ~ViewTextRenderer() = default;
    virtual void renderText(double x, double y, double z, const QString& text, const QFont& font) = 0;
};
