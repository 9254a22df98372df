#pragma once

//     ClipAnimation:
//       clips: [animations/box_idle.yaml, animations/box_open.yaml]
//       defaultClip: Idle          # default: the first
//       playAutomatically: true    # whenever it is enabled
//       onPlay: OnOpened           # a handler, called when a clip that was not playing starts

#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/pose_mixer.h"
#include "engine/scene/fields.h"

namespace engine {

// Plays clips by name on its object and those below. Disabling it freezes them; deactivating its object stops them.
class ClipAnimation : public Component {
public:
    struct State {
        const std::string& Name() const { return clip->Name(); }
        float Length() const { return clip->Length(); }

        std::shared_ptr<AnimationClip> clip;
        float speed = 1;
        float time = 0;  // seconds
        bool playing = false;
        float weight = 0;
    };

    // Null when it has no clip of that name.
    State* Find(std::string_view name);
    std::vector<State>& States();

    // Stops the other clips; one that is already playing goes on. Without a name, the default clip. False when there
    // is no such clip.
    bool Play(std::string_view name = {});
    bool CrossFade(std::string_view name, float seconds = 0.3f);
    // Stops and rewinds every clip. The pose stays as it is.
    void Stop();
    void Rewind();
    void Rewind(std::string_view name);
    // Poses the objects now, from the playing clips.
    void Sample();
    // Without a name, any clip.
    bool IsPlaying(std::string_view name = {}) const;

    void Describe(Fields& fields) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnAnimate() override;
    State* FindOrDefault(std::string_view name);
    void Fade(float seconds);

    std::vector<ClipSource> clips;
    std::string defaultClip;
    bool playAutomatically = true;
    Handler onPlay;

    std::vector<State> states;
    State* leading = nullptr;  // the one fading in while the others fade out
    float fadeSeconds = 0;
    PoseMixer mixer;
};

}  // namespace engine
