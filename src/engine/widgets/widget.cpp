/*
 * Works out the size and place of widgets from their anchors, mostly at the moment somebody asks.
 * Measuring a widget lays it out first, which in turn measures the widget above and any anchor
 * targets. LayOut takes the axes one by one: EdgePosition finds the edges, LayOutAlong makes a
 * size and a pivot position of them, and MoveAlong passes the position on to the object. A root
 * gets its natural size from the screen and its camera, and lays out the whole tree again when its
 * size changes.
 */
#include "engine/widgets/widget.h"

#include "engine/core/application.h"
#include "engine/render/camera.h"
#include "engine/scene/template.h"
#include "engine/widgets/live_layout.h"
#include "engine/widgets/tween.h"
#include "engine/widgets/widget_painter.h"

namespace engine {
namespace {

// Pixels. An anchor that has moved by less is only showing rounding errors.
constexpr float kNoticeableMove = 0.05f;
// A widget whose edges have met or crossed is this wide, because 0 would mean its natural size.
constexpr float kThinnest = 0.001f;
constexpr Vec2 kSizeWithoutParent{100};

int Whole(float pixels) {
    return static_cast<int>(std::lround(pixels));
}

Vec2 PointOf(const Rect& rect, float fraction) {
    return Vec2(rect.x, rect.y) + Vec2(rect.width, rect.height) * fraction;
}

// Nothing while that object is scaled to a line or a point.
std::optional<Vec2> ToPlaneOf(const Object* object, Vec3 worldPoint) {
    if (!object) return Vec2(worldPoint);
    const Mat4& matrix = object->WorldMatrix();
    const glm::mat2 axes(matrix);
    if (std::abs(glm::determinant(axes)) < 1e-10f) return std::nullopt;
    return glm::inverse(axes) * (Vec2(worldPoint) - Vec2(matrix[3]));
}

[[maybe_unused]] const bool registeredAt = RegisterObjectProperty(
    "at", [](Object& object, const Data& value) { object.SetLocalPosition(Vec3(ReadAs<Vec2>(value), 0)); });

}  // namespace

REGISTER_COMPONENT(Widget);
REGISTER_COMPONENT(WidgetPanel);
REGISTER_COMPONENT(WidgetRoot);

EnumTable<Side> EnumNames(Side) {
    return {{"top_left", Side::TopLeft},        {"top", Side::Top},
            {"top_right", Side::TopRight},      {"left", Side::Left},
            {"center", Side::Center},           {"right", Side::Right},
            {"bottom_left", Side::BottomLeft},  {"bottom", Side::Bottom},
            {"bottom_right", Side::BottomRight}};
}

Vec2 FractionOf(Side side) {
    // Relies on the order of the enum, row by row from the top left: Bottom is 7, so x is 7 % 3 =
    // 1 and y is 2 - 7 / 3 = 0, which gives (0.5, 0).
    const int index = static_cast<int>(side);
    return Vec2(index % 3, 2 - index / 3) * 0.5f;
}

void AnchorPoint::Describe(Fields& fields) {
    FIELD(target);
    FIELD(relative);
    FIELD(absolute);
    FIELD(isSet);
    // An anchor written without isSet counts as set, while an explicit false stays false.
    fields.AddCheck([this](const Data& where) { isSet = isSet || !where.Find("isSet"); });
}

void Widget::Describe(Fields& fields) {
    FIELD(size);
    FIELD(pivot);
    FIELD(color);
    FIELD(alpha);
    FIELD(depth);
    FIELD(leftAnchor);
    FIELD(rightAnchor);
    FIELD(bottomAnchor);
    FIELD(topAnchor);
    fields.Add("anchor", shorthand.anchor);
    fields.Add("margins", shorthand.margins);
    fields.Add("left", shorthand.left);
    fields.Add("right", shorthand.right);
    fields.Add("bottom", shorthand.bottom);
    fields.Add("top", shorthand.top);
    fields.Add("anchorTo", shorthand.anchorTo);
    fields.AddCheck([this](const Data& where) {
        if (Get<Widget>() != this) where.Fail("an object can have only one widget");
        ExpandShorthand();
    });
}

// Margins win over the anchor, and a single edge replaces what either gave it. Margins run left,
// top, right, bottom and point inwards, so right and top are negated: 10, 20, 30, 40 gives left
// 10, right -30, bottom 40 and top -20.
void Widget::ExpandShorthand() {
    const auto set = [this](AnchorPoint& anchor, float relative, float absolute) {
        anchor.Set(shorthand.anchorTo, relative, Whole(absolute));
    };
    for (int axis = 0; axis < 2; ++axis) {
        const auto [low, high] = AnchorsAlong(axis);
        const std::optional<Vec2> lowEdge = axis == 0 ? shorthand.left : shorthand.bottom;
        const std::optional<Vec2> highEdge = axis == 0 ? shorthand.right : shorthand.top;
        if (const auto& margins = shorthand.margins) {
            set(low, 0, axis == 0 ? margins->x : margins->w);
            set(high, 1, axis == 0 ? -margins->z : -margins->y);
        } else if (shorthand.anchor && !lowEdge && !highEdge) {
            // Pins both edges to one fraction, at offsets that keep position and size: position
            // 50, width 200 and a centred pivot give -50 and 150. With size 0 the two anchors come
            // out alike, so the natural size stays in force.
            const float fraction = FractionOf(*shorthand.anchor)[axis];
            set(low, fraction, Owner().LocalPosition()[axis] - size[axis] * FractionOf(pivot)[axis]);
            set(high, fraction, low.absolute + size[axis]);
        }
        if (lowEdge) set(low, lowEdge->x, lowEdge->y);
        if (highEdge) set(high, highEdge->x, highEdge->y);
    }
}

void Widget::OnEnable() {
    Shared<LiveLayout>().Follow(*this);
    LayOut();
}

Widget* Widget::ParentWidget() const {
    const Object* parent = Owner().Parent();
    if (!parent) return nullptr;
    if (!lastParentWidget || &lastParentWidget->Owner() != parent) lastParentWidget = parent->GetInParents<Widget>();
    return lastParentWidget;
}

int Widget::Depth() const {
    if (depth) return *depth;
    // Panels and plain widgets count their depths apart.
    const auto isPanel = [](const Widget* widget) { return dynamic_cast<const WidgetPanel*>(widget) != nullptr; };
    for (const Widget* above = ParentWidget(); above; above = above->ParentWidget()) {
        if (above->depth && isPanel(above) == isPanel(this)) return *above->depth;
    }
    return 0;
}

float Widget::FinalAlpha() const {
    const Widget* parent = ParentWidget();
    return Clamp01(alpha) * (parent ? parent->FinalAlpha() : 1);
}

Vec2 Widget::GivenSize() {
    LayOut();
    return size;
}

Vec2 Widget::NaturalSize(Vec2) {
    Widget* parent = ParentWidget();
    return parent ? parent->Size() : kSizeWithoutParent;
}

Vec2 Widget::Size() {
    const Vec2 given = GivenSize();
    if (given.x > 0 && given.y > 0) return given;
    const Vec2 natural = NaturalSize(given);
    return {given.x > 0 ? given.x : natural.x, given.y > 0 ? given.y : natural.y};
}

void Widget::Resize(int axis, float length) {
    const auto [low, high] = AnchorsAlong(axis);
    // The next layout would overwrite the size of a stretched axis, so its edges move instead,
    // shared out so that the pivot stays in place.
    if (low.isSet && high.isSet && low != high) {
        const float growth = length - GivenSize()[axis];
        // Only this share is rounded by itself and the high edge takes the rest: growing by 31
        // around the centre moves the edges by 16 and 15.
        const int lowShare = Whole(growth * FractionOf(pivot)[axis]);
        low.absolute -= lowShare;
        high.absolute += Whole(growth) - lowShare;
    }
    size[axis] = length;
}

Rect Widget::LocalRect() {
    const Vec2 extent = Size();
    const Vec2 corner = -extent * FractionOf(pivot);
    return {corner.x, corner.y, extent.x, extent.y};
}

Vec3 Widget::WorldCenter() {
    UpdateAnchors();
    return Owner().ToWorld(Vec3(LocalRect().Center(), 0));
}

std::array<Vec3, 4> Widget::WorldCorners() {
    UpdateAnchors();
    const Rect rect = LocalRect();
    const Vec2 low = PointOf(rect, 0), high = PointOf(rect, 1);
    return {Owner().ToWorld({low, 0}), Owner().ToWorld({low.x, high.y, 0}), Owner().ToWorld({high, 0}),
            Owner().ToWorld({high.x, low.y, 0})};
}

void Widget::UpdateAnchors() {
    // From the top down, since an anchor on another target is converted into the space of this
    // object's parent.
    if (Widget* parent = ParentWidget()) parent->UpdateAnchors();
    LayOut();
}

void Widget::ResetAnchors() {
    // With no last result, MoveAlong cannot take the move for a repetition and skip it.
    anchoredPosition = {};
    UpdateAnchors();
}

std::pair<AnchorPoint&, AnchorPoint&> Widget::AnchorsAlong(int axis) {
    if (axis == 0) return {leftAnchor, rightAnchor};
    return {bottomAnchor, topAnchor};
}

void Widget::LayOut() {
    // Widgets that are anchored to each other settle for what they last were.
    if (!IsAnchored() || isLayingOut) return;
    // LayOutAlong may ask for Size, which leads back here; the flag makes that call return at
    // once, with the size as it stands.
    isLayingOut = true;
    Widget* parent = ParentWidget();
    const std::optional<Rect> parentRect = parent ? std::optional(parent->LocalRect()) : std::nullopt;
    // The width comes first, so that a natural height asked for along the second axis can already
    // depend on it.
    LayOutAlong(0, parentRect);
    LayOutAlong(1, parentRect);
    isLayingOut = false;
}

void Widget::LayOutAlong(int axis, const std::optional<Rect>& parentRect) {
    const auto [lowAnchor, highAnchor] = AnchorsAlong(axis);
    const std::optional<float> low = EdgePosition(lowAnchor, axis, parentRect);
    const std::optional<float> high = EdgePosition(highAnchor, axis, parentRect);
    const float pivotFraction = FractionOf(pivot)[axis];
    if (low && high) {
        // Compares the anchors, not the places they give: two alike keep the size, while two
        // different ones that happen to meet give kThinnest. Edges at -100 and 300 make 400, with
        // a centred pivot at 100.
        if (lowAnchor != highAnchor) size[axis] = std::max(*high - *low, kThinnest);
        MoveAlong(axis, glm::mix(*low, *high, pivotFraction));
    } else if (low && !highAnchor.isSet) {
        // A low edge at 10 and a width of 80 put a centred pivot at 50. If the other anchor is set
        // but finds nothing to hold on to, the axis is left as it was.
        MoveAlong(axis, *low + Size()[axis] * pivotFraction);
    } else if (high && !lowAnchor.isSet) {
        MoveAlong(axis, *high - Size()[axis] * (1 - pivotFraction));
    }
}

// In the space of the object's parent. Nothing when the anchor is not set, or has nothing to hold on to for now.
std::optional<float> Widget::EdgePosition(const AnchorPoint& anchor, int axis, const std::optional<Rect>& parentRect) {
    if (!anchor.isSet) return std::nullopt;
    Object* target = anchor.target;
    // Naming the parent widget's object is the same as naming no target, and needs no detour
    // through world space. Fraction 1 and -10 pixels on a rectangle from -100 to 100 give 90.
    if (!target || (lastParentWidget && target == &lastParentWidget->Owner())) {
        if (!parentRect) return std::nullopt;
        return PointOf(*parentRect, anchor.relative)[axis] + anchor.absolute;
    }

    Vec2 onTarget{0};
    if (Widget* widget = target->Get<Widget>()) {
        widget->UpdateAnchors();
        const Rect rect = widget->LocalRect();
        onTarget = rect.Center();
        // The other axis stays at the middle, which matters when the target is turned against this
        // object's parent.
        onTarget[axis] = PointOf(rect, anchor.relative)[axis];
    }
    const std::optional<Vec2> point = ToPlaneOf(Owner().Parent(), target->ToWorld(Vec3(onTarget, 0)));
    if (!point) return std::nullopt;
    // Added after the conversion, so these pixels are units of the parent, whatever the target's
    // scale.
    return (*point)[axis] + anchor.absolute;
}

void Widget::MoveAlong(int axis, float position) {
    std::optional<float>& last = anchoredPosition[axis];
    // A skipped move leaves the last result alone, so small ones add up: after 100, 100.03 is
    // skipped but 100.06 moves the object.
    if (last && std::abs(*last - position) < kNoticeableMove) return;
    last = position;
    Vec3 local = Owner().LocalPosition();
    local[axis] = position;
    // The offsets go on top of the anchored position, which is remembered without them; otherwise
    // a layout during a tween would drop them.
    for (const TweenPosition* tween : Owner().GetAll<TweenPosition>()) local[axis] += tween->Offset()[axis];
    Owner().SetLocalPosition(local);
}

void WidgetPanel::Describe(Fields& fields) {
    Widget::Describe(fields);
    FIELD(clip);
}

EnumTable<WidgetRoot::Scaling> EnumNames(WidgetRoot::Scaling) {
    return {{"flexible", WidgetRoot::Scaling::Flexible}, {"fixed_height", WidgetRoot::Scaling::FixedHeight}};
}

void WidgetRoot::Describe(Fields& fields) {
    WidgetPanel::Describe(fields);
    FIELD(scaling);
    FIELD(manualHeight);
    FIELD(minimumHeight);
    FIELD(maximumHeight);
}

int WidgetRoot::ActiveHeight() const {
    if (scaling == Scaling::FixedHeight) return std::max(manualHeight, 1);
    return std::max({std::min(ScreenHeight(), maximumHeight), minimumHeight, 1});
}

Vec2 WidgetRoot::NaturalSize(Vec2) {
    const auto height = static_cast<float>(ActiveHeight());
    // A height of 1920 on a screen of 1080 by 2160 gives a width of 960 while widening is 1.
    return {height * ScreenWidth() / ScreenHeight() * widening, height};
}

void WidgetRoot::OnCreate() {
    Shared<LiveLayout>().AddRoot(*this);
    Shared<WidgetPainter>();
    FollowScreen();
}

void WidgetRoot::FollowScreen() {
    if (const Camera* camera = Camera::ForLayer(Owner().Layer())) {
        const Rect view = camera->PixelRect();
        // A viewport of 540 by 2160 on a screen of 1080 by 2160 gives 0.5. An empty viewport
        // leaves the old value.
        if (view.width > 0 && view.height > 0) widening = view.width / ScreenWidth() / (view.height / ScreenHeight());
    }
    if (Size() != laidOutSize) LayOutAll();
}

void WidgetRoot::LayOutAll() {
    laidOutSize = Size();
    // Comes before the widgets below are laid out, since anchors on other targets pass through
    // world space.
    Owner().SetLocalScale(Vec3(2.0f / ActiveHeight()));
    for (Widget* widget : Owner().GetAllInChildren<Widget>(Inactive::Include)) widget->UpdateAnchors();
}

}  // namespace engine
