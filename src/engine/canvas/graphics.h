#pragma once

#include <memory>
#include <string>

#include "engine/scene/fields.h"
#include "engine/text/text_layout.h"

namespace engine {

class Texture;
class WidgetCanvas;

// Fills the RectTransform on its object, and takes the touches there. An object has at most one.
class CanvasGraphic : public Component {
public:
    Color color;

    virtual void Draw(WidgetCanvas& canvas, const Rect& area) = 0;

    void Describe(Fields& fields) override;
};

// A sprite of the widgets' set, nine-sliced in the same way.
class CanvasImage final : public CanvasGraphic {
public:
    std::string sprite = "white";

    void Draw(WidgetCanvas& canvas, const Rect& area) override;
    void Describe(Fields& fields) override;
};

// A whole texture, such as a downloaded one.
class RawImage final : public CanvasGraphic {
public:
    std::shared_ptr<Texture> texture;

    void Draw(WidgetCanvas& canvas, const Rect& area) override;
    void Describe(Fields& fields) override;
};

// A term's translation, centred and shrunk to fit.
class CanvasText final : public CanvasGraphic {
public:
    std::string term;
    TextStyle style;

    void Draw(WidgetCanvas& canvas, const Rect& area) override;
    void Describe(Fields& fields) override;

private:
    CachedTextLayout layout;
};

// Nothing below its object is drawn or touched outside that object's rectangle.
class RectMask final : public Component {};

// Clicked by a press and a release on the graphic of its object, or on one below it.
class CanvasButton final : public Component {
public:
    Handler onClick;

    void Describe(Fields& fields) override;
};

}  // namespace engine
