/*
 * Runs the game a frame at a time and replaces its scene. RunFrame passes through a fixed order of
 * phases, in which the shared clock, scene, routines and frame events each get their turn. Early
 * in the frame it advances the shared SceneLoader, which the free loading functions start or
 * query; LoadSceneNow drives that loader itself instead of waiting for frames. Interruptions are
 * counted in one shared number, to which going to the background adds one.
 */
#include "engine/scene/world.h"

#include <ctime>
#include <optional>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/scene/object_builder.h"
#include "engine/scene/routine_scheduler.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

// A scene is built so many parts a frame, each an object or a component's fields: some milliseconds' work, so that a
// loading screen keeps moving.
constexpr int kBuildPartsPerFrame = 400;

// Five physics steps of 0.02 s take as long as six frames of 1/60 s.
constexpr std::int64_t kStepsPerCycle = 5;
constexpr std::int64_t kFramesPerCycle = 6;

// Changes the scene in three stages, over frames, so that a loading screen can show its progress.
class SceneLoader {
public:
    Event<const std::string&> OnLoaded;
    std::function<float(const Object&)> readiness;

    // Only notes the request; the work starts at the next Advance. A request made during a load is
    // ignored, so the first name wins.
    void Begin(const std::string& name) {
        if (IsLoading()) return;
        wanted = name;
        stage = Stage::Read;
        readied = 0;
    }

    void Advance() {
        switch (stage) {
            case Stage::Idle: break;
            case Stage::Read:
                description = LoadData("scenes/" + wanted + ".yaml");
                stage = Stage::Build;
                break;
            case Stage::Build:
                // The builder is kept from call to call because it holds the unfinished work.
                // BuildScene gives null until the whole scene is built.
                if (!builder) builder.emplace();
                built = builder->BuildScene(description, kBuildPartsPerFrame);
                if (!built) break;
                builder.reset();
                stage = Stage::Swap;
                break;
            case Stage::Swap:
                if (readiness) readied = std::max(readied, readiness(*built));
                if (readiness && readied < 1) break;
                // Idle comes before Swap so that a callback run by the swap can begin another
                // load. Begin would ignore it if the stage were still Swap.
                stage = Stage::Idle;
                Swap();
                break;
        }
    }

    void Cancel() {
        stage = Stage::Idle;
        builder.reset();
    }
    bool IsLoading() const { return stage != Stage::Idle; }
    const std::string& Current() const { return current; }

    // The shares are fixed by stage, except that readiness moves the last wait: half readied gives
    // 0.65.
    float Progress() const {
        switch (stage) {
            case Stage::Read: return 0;
            case Stage::Build: return 0.4f;
            case Stage::Swap: return readiness ? Lerp(0.4f, 0.9f, readied) : 0.9f;
            default: return 1;
        }
    }

private:
    enum class Stage { Idle, Read, Build, Swap };

    // The old scene goes first, and the new name and load frame are set before AdmitRoots, so that
    // creation callbacks already see them.
    void Swap() {
        Scene& scene = Shared<Scene>();
        scene.DestroyAllButSurvivors();
        current = wanted;
        Shared<GameClock>().sceneLoadFrame = FrameCount();

        // A copy, because Reparent takes the objects out of the holder while the loop runs. The
        // holder is destroyed only once they have left it.
        const std::vector<Object*> objects = built->Children();
        for (Object* object : objects) scene.Reparent(*object, nullptr);
        scene.DestroyNow({&built, 1});
        scene.AdmitRoots(objects);
        OnLoaded.Raise(current);
    }

    Stage stage = Stage::Idle;
    float readied = 0;  // never goes back, so that a bar only fills
    std::string wanted;
    std::string current;
    Data description;
    std::optional<ObjectBuilder> builder;
    Object* built = nullptr;
};

template <class Tell>
void TellListeners(const Tell& tell) {
    for (LifecycleListener* listener : FindAll<LifecycleListener>()) tell(*listener);
}

// Everyone hears of the focus before anyone hears of the pause, in both directions.
void TellWhetherAway(bool away) {
    TellListeners([away](LifecycleListener& listener) { listener.OnApplicationFocus(!away); });
    TellListeners([away](LifecycleListener& listener) { listener.OnApplicationPause(away); });
}

struct Interruptions {
    int count = 0;
};

}  // namespace

World::World(const Options& options) {
    tzset();
    SetDataFolders(options.dataFolders);
    App().host = options.host;
    App().folders = options.folders;
    App().version = BREAKAWAY_VERSION;
    Shared<WallClock>().pinnedStart = options.now;
    if (options.seed) {
        PinRandomSeed(*options.seed);
    } else {
        SeedRandom(static_cast<std::uint32_t>(UtcNow()));
    }
}

// Objects go first, while the shared systems that their callbacks may reach for still exist. Those
// are released last.
World::~World() {
    Shared<Scene>().DestroyAll();
    Shared<RoutineScheduler>().Clear();
    detail::ReleaseAllShared();
}

void World::RunFrame() {
    try {
        RunPhases();
    } catch (const std::exception& error) {
        WriteLog(LogLevel::Exception, error.what());
        throw;
    }
}

void World::RunPhases() {
    Scene& scene = Shared<Scene>();
    RoutineScheduler& routines = Shared<RoutineScheduler>();
    const FrameEvents& events = Shared<FrameEvents>();

    // The count rises first, since RunPhysicsSteps works out from it how many steps are due.
    ++Shared<GameClock>().frame;
    // Before RunStarts, so that objects swapped in here start within this same frame.
    Shared<SceneLoader>().Advance();
    events.OnBegin.Raise();
    scene.RunStarts();
    RunPhysicsSteps();
    events.OnPointer.Raise();
    scene.Run(Scene::kFrame);
    routines.Resume(Wait::For::Frame);
    scene.Run(Scene::kAnimate);
    scene.Run(Scene::kAfterFrame);
    routines.Resume(Wait::For::EndOfFrame);
    scene.RunStarts();
    scene.DestroyDue();
    routines.Sweep();
    events.OnLayout.Raise();
    events.OnEnd.Raise();
}

void World::RunPhysicsSteps() {
    GameClock& clock = Shared<GameClock>();
    clock.inPhysicsStep = true;
    // Whole numbers keep the steps from drifting against the frames. Counting from zero, frame 1
    // runs no step (6 > 5), frame 2 runs the first (6 <= 10), and frame 6 the fifth (30 <= 30).
    while ((clock.physicsStep + 1) * kFramesPerCycle <= clock.frame * kStepsPerCycle) {
        ++clock.physicsStep;
        Shared<Scene>().Run(Scene::kPhysicsStep);
        Shared<FrameEvents>().OnSimulate.Raise();
        Shared<RoutineScheduler>().Resume(Wait::For::PhysicsStep);
    }
    clock.inPhysicsStep = false;
}

// Repeating the same state does nothing, which keeps the beginnings and ends of interruptions
// paired. OnBackground is raised even if another interruption kept the listeners from being told.
void World::SetBackground(bool background) {
    if (background == inBackground) return;
    inBackground = background;
    if (background) {
        BeginInterruption();
    } else {
        EndInterruption();
    }
    Shared<FrameEvents>().OnBackground.Raise(background);
}

void World::Quit() {
    SetBackground(true);
    TellListeners([](LifecycleListener& listener) { listener.OnApplicationQuit(); });
}

// Cancel is needed because Begin ignores requests during a load. The loop ends only when a
// readiness function, if set, has reached 1.
void LoadSceneNow(const std::string& name) {
    SceneLoader& loader = Shared<SceneLoader>();
    loader.Cancel();
    loader.Begin(name);
    while (loader.IsLoading()) loader.Advance();
}

void LoadScene(const std::string& name) {
    Shared<SceneLoader>().Begin(name);
}

bool IsLoadingScene() {
    return Shared<SceneLoader>().IsLoading();
}

float SceneLoadProgress() {
    return Shared<SceneLoader>().Progress();
}

void SetSceneReadiness(std::function<float(const Object& scene)> readiness) {
    Shared<SceneLoader>().readiness = std::move(readiness);
}

const std::string& CurrentSceneName() {
    return Shared<SceneLoader>().Current();
}

Event<const std::string&>& OnSceneLoaded() {
    return Shared<SceneLoader>().OnLoaded;
}

void BeginInterruption() {
    if (++Shared<Interruptions>().count == 1) TellWhetherAway(true);
}

// Each call must match an earlier BeginInterruption. With two overlapping, the count goes 1, 2, 1,
// 0, and listeners are told at the first 1 and at the 0.
void EndInterruption() {
    if (--Shared<Interruptions>().count == 0) TellWhetherAway(false);
}

bool IsInterrupted() {
    return Shared<Interruptions>().count > 0;
}

}  // namespace engine
