#pragma once

// What the screens' sources share.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "game/prelude.h"

namespace engine {
class Button;
class Camera;
class Label;
class Sprite;
}  // namespace engine

namespace game {

inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1};

// Switches the object that the component is on.
inline void Show(Component& component, bool shown) {
    component.Owner().SetActive(shown);
}

void SetNumber(Label& label, int number);
// "X3".
std::string FactorText(int factor);
// "3/20".
std::string ProgressText(int amount, int target);

// Restarts the object's position tween, if it has one.
void Slide(Object& object);
// Puts the object's position tween, if it has one, back to its start and leaves it stopped.
void RewindSlide(Object& object);
// Restarts the object's scale tween, if it has one.
void Bounce(Object& object);
// The same, from nothing.
void PopIn(Object& object);
inline void PopIn(Component& component) {
    PopIn(component.Owner());
}
// Every scale tween at and below the object.
void PopInAll(Object& object);
// Shrinks the rows to nothing in a few frames.
Routine ShrinkAway(std::vector<Ref<Sprite>> rows);

struct Tab {
    Button& button;
    Object& page;
    Object& spark;
};
// Shows the one page and marks its tab; the other pages are hidden and their tabs reset.
void SwitchTab(std::initializer_list<Tab> tabs, const Object& page);

// Stands a model in front of `stage`, on the spot of the screen where `flat` sees that point.
void StandOver(Vec3 point, const Camera& flat, const Camera& stage, Object& model);

void PlaySound(std::string_view name);
void StopSound(std::string_view name);
bool IsStreetLoaded();

}  // namespace game
