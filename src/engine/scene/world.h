#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/event.h"
#include "engine/core/time.h"

namespace engine {

class Object;

// The moments of a frame at which the engine's own systems work. Reached as Shared<FrameEvents>().
struct FrameEvents {
    Event<> OnBegin;     // before anything else: input is taken in
    Event<> OnSimulate;  // in each physics step, after the components' callbacks
    Event<> OnPointer;   // before the frame callbacks: touches reach widgets
    Event<> OnLayout;    // after the after-frame callbacks, when everything has moved
    Event<> OnEnd;       // last of all
    // Between frames, on going to the background (true) and on coming back, after the components were told.
    Event<bool> OnBackground;
};

// One running game: its scene, clocks and everything Shared. Only one exists at a time.
//
// A frame is: pending starts; physics steps (callbacks, simulation, contacts); pointer events; frame callbacks;
// routines; animation; after-frame callbacks; end-of-frame waits; destruction; layout. What became active during one
// of these starts before the next. Pictures are drawn between frames.
class World {
public:
    struct Options {
        std::vector<std::filesystem::path> dataFolders;
        Folders folders;
        Host* host = nullptr;
        std::optional<std::uint64_t> seed;
        std::optional<Ticks> now;
    };

    explicit World(const Options& options);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    void RunFrame();

    // No frames should run in the background; LifecycleListeners are told on the way out and on the way back.
    void SetBackground(bool background);
    bool IsInBackground() const { return inBackground; }
    // Goes to the background, then tells the listeners that the application quits.
    void Quit();

private:
    void RunPhases();
    void RunPhysicsSteps();

    bool inBackground = false;
};

// Replaces the scene with scenes/NAME.yaml at once; only survivors stay. Not for use inside a frame.
void LoadSceneNow(const std::string& name);

// Replaces the scene over the next frames: the file is read and its objects are built, a part a frame, then they are
// swapped in.
// Every creation runs, then every start, in the order of the file.
void LoadScene(const std::string& name);
bool IsLoadingScene();
// From 0 to 0.9 while a scene loads, then 1.
float SceneLoadProgress();
// What must be done before a built scene is swapped in, such as readying the graphics driver for what it draws, or
// rasterising its widgets. It is called once a frame while the scene waits, with an object outside the world that
// holds the scene's roots, may work for a while each time, and answers how far it has come, from 0 to 1. Without one,
// or when none is wanted any more (an empty function), a scene is swapped in once it is built.
void SetSceneReadiness(std::function<float(const Object& scene)> readiness);
const std::string& CurrentSceneName();
// Raised with its name once a scene's objects are created, before they start.
Event<const std::string&>& OnSceneLoaded();

// For what takes the screen while frames go on, such as a full-screen advert. Interruptions may overlap, and being in
// the background is one: LifecycleListeners hear of leaving at the first beginning and of returning at the last end.
void BeginInterruption();
void EndInterruption();
bool IsInterrupted();

}  // namespace engine
