#pragma once

// A widget is a rectangle around its object's origin, in the pixels of the phone's screen, y up. An object has at most
// one. docs/widgets.md shows how they are written in data.

#include <array>
#include <optional>

#include "engine/scene/component.h"
#include "engine/scene/fields.h"

namespace engine {

class WidgetCanvas;

// One of the nine named points of a rectangle.
enum class Side { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };
EnumTable<Side> EnumNames(Side);
// From (0, 0) at the bottom left to (1, 1) at the top right.
Vec2 FractionOf(Side side);

// Where one edge of a widget lies: `absolute` pixels on from a fraction of its target's width or height.
struct AnchorPoint {
    Ref<Object> target;  // null for the nearest widget above
    float relative = 0;
    int absolute = 0;
    bool isSet = false;

    // Keeps the target.
    void Set(float newRelative, int newAbsolute) { *this = {target, newRelative, newAbsolute, true}; }
    void Set(Object* newTarget, float newRelative, int newAbsolute) {
        *this = {newTarget, newRelative, newAbsolute, true};
    }
    void Describe(Fields& fields);
    friend bool operator==(const AnchorPoint&, const AnchorPoint&) = default;
};

// Draws nothing itself: it marks an area, or groups and fades what is below it. A disabled widget is not drawn, but
// its children are.
class Widget : public Component {
public:
    Color color;      // of this widget alone
    float alpha = 1;  // of this widget and everything below it
    Side pivot = Side::Center;
    // Change them at any time. With both edges of an axis set the widget stretches; with one, or two alike, it keeps
    // its size. The object is only moved when their result changes, so a tween can move it in between.
    AnchorPoint leftAnchor;
    AnchorPoint rightAnchor;
    AnchorPoint bottomAnchor;
    AnchorPoint topAnchor;

    // Every measure is up to date with the anchors, also while the widget is hidden.
    Vec2 Size();
    int Width() { return static_cast<int>(std::lround(Size().x)); }
    int Height() { return static_cast<int>(std::lround(Size().y)); }
    // 0 along an axis stands for the natural size: a sprite's own, a text's, or else that of the widget above.
    // Along a stretched axis it moves the anchors.
    void SetSize(Vec2 value) {
        SetWidth(value.x);
        SetHeight(value.y);
    }
    void SetWidth(float value) { Resize(0, value); }
    void SetHeight(float value) { Resize(1, value); }
    Rect LocalRect();
    Vec3 WorldCenter();
    // Bottom left, top left, top right, bottom right.
    std::array<Vec3, 4> WorldCorners();

    // Greater is in front; equals follow the order of the hierarchy. Unless given, it is that of the widget above.
    int Depth() const;
    // With the alphas of the widgets above.
    float FinalAlpha() const;

    bool IsAnchored() const { return leftAnchor.isSet || rightAnchor.isSet || bottomAnchor.isSet || topAnchor.isSet; }
    // Moves the object now, instead of at the end of the frame.
    void UpdateAnchors();
    // Puts the object back where its anchors say, wherever it has been moved since.
    void ResetAnchors();

    // The nearest widget above this one, or null.
    Widget* ParentWidget() const;

    void Describe(Fields& fields) override;

protected:
    void OnEnable() override;
    // The size to take along the axes where `given` is 0.
    virtual Vec2 NaturalSize(Vec2 given);
    // What data or anchors have fixed, 0 along a free axis.
    Vec2 GivenSize();

private:
    friend class WidgetPainter;
    friend class WidgetList;
    friend class LiveLayout;

    // Short ways to write the four anchors in data.
    struct Shorthand {
        std::optional<Side> anchor;
        std::optional<Vec4> margins;
        std::optional<Vec2> left, right, bottom, top;
        Ref<Object> anchorTo;
    };

    virtual void Draw(WidgetCanvas&) {}
    // Makes ready whatever Draw will need.
    virtual void WarmUp(WidgetCanvas& canvas) { Draw(canvas); }

    void ExpandShorthand();
    std::pair<AnchorPoint&, AnchorPoint&> AnchorsAlong(int axis);
    void Resize(int axis, float length);
    void LayOut();
    void LayOutAlong(int axis, const std::optional<Rect>& parentRect);
    std::optional<float> EdgePosition(const AnchorPoint& anchor, int axis, const std::optional<Rect>& parentRect);
    void MoveAlong(int axis, float position);

    Vec2 size{0};
    std::optional<int> depth;
    Shorthand shorthand;
    std::array<std::optional<float>, 2> anchoredPosition;  // what the anchors last gave, by axis
    mutable Ref<Widget> lastParentWidget;
    bool isLayingOut = false;
    bool isListed = false;
};

// Groups widgets. Its depth orders whole panels, and outranks the depths of the widgets in them.
class WidgetPanel : public Widget {
public:
    // Nothing below is drawn or pressed outside the panel's rectangle.
    bool clip = false;

    void Describe(Fields& fields) override;
};

// The top of a tree of widgets: as large as what its camera shows, and scaled to be two world units high.
class WidgetRoot final : public WidgetPanel {
public:
    enum class Scaling {
        Flexible,    // as many units as the screen has pixels, within the minimum and the maximum
        FixedHeight  // always manualHeight units
    };

    Scaling scaling = Scaling::FixedHeight;
    int manualHeight = 1920;
    int minimumHeight = 320;
    int maximumHeight = 4096;

    int ActiveHeight() const;
    // Lays out every widget below, hidden ones too. It runs by itself at creation and when the size changes.
    void LayOutAll();

    void Describe(Fields& fields) override;

private:
    friend class WidgetPainter;
    friend class LiveLayout;

    void OnCreate() override;
    Vec2 NaturalSize(Vec2 given) override;
    void FollowScreen();

    float widening = 1;  // the aspect of its camera's viewport over that of the screen
    Vec2 laidOutSize{0};
    // The first picture rasterises the sprites and letters of every widget below, hidden ones too, so that no screen
    // hitches when it first opens.
    bool needsWarmUp = true;
};

EnumTable<WidgetRoot::Scaling> EnumNames(WidgetRoot::Scaling);

}  // namespace engine
