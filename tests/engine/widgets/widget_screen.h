#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/sandbox.h"

namespace test {

// A root and its camera, around the widgets that a test lists.
class WidgetScreen : public testing::Test {
protected:
    // `widgets` is a YAML list; `others` are further objects of the scene.
    void Show(const std::string& widgets, const std::string& others = "") {
        const std::string file = "scenes/" + std::to_string(++screensShown) + "_widgets.yaml";
        sandbox.Write(file, widgets);
        sandbox.Load(R"(
- name: Camera
  position: [0, 0, -5]
  Camera: {orthographic: true, orthographicSize: 1, layers: [GUI], clear: color, bend: false}
  EventCamera: {}
- {name: GUI, layer: GUI, WidgetRoot: {}, children: {include: )" +
                     file + "}}" + others);
    }

    engine::Object& At(const std::string& path) const { return sandbox["GUI/" + path]; }
    template <class T>
    T& The(const std::string& path) const {
        return *At(path).Get<T>();
    }

    Sandbox sandbox;
    int screensShown = 0;
};

MATCHER_P2(IsNear, x, y, "") {
    *result_listener << "it is (" << arg.x << ", " << arg.y << ")";
    return std::abs(arg.x - x) < 0.02f && std::abs(arg.y - y) < 0.02f;
}

}  // namespace test
