#pragma once

#include <string>

#include "engine/scene/component.h"

namespace phone {

// Something that the phone shows over the game, laid out in templates/phone/. It survives scene loads.
class Screen : public engine::Component {
public:
    // Copies templates/phone/NAME.yaml, whose root carries a T, onto the phone's display.
    template <class T>
    static T& Open(const std::string& name) {
        return *OpenTemplate(name).Get<T>();
    }

    void Close();

    void Describe(engine::Fields& fields) override;

protected:
    void OnCreate() override;

private:
    friend class Display;

    static engine::Object& OpenTemplate(const std::string& name);
    // What the back key does while this is the topmost modal screen.
    virtual void OnBack() { Close(); }

    bool modal = false;  // the game is told that it has lost the screen, for as long as this shows
};

}  // namespace phone
