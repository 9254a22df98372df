#pragma once

#include <cstdint>
#include <list>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/routine.h"

namespace engine {

// Resumes the started routines, in the order they were started. Stopping only marks a routine, because it may be in
// the middle of a step; its frame is freed by the sweep at the end of the frame.
class RoutineScheduler {
public:
    RoutineHandle Start(Component& owner, Routine routine, std::string name);
    // Without a name, all of the owner's.
    void Stop(const Component& owner, std::optional<std::string_view> name);
    void Stop(std::uint64_t id);
    bool IsRunning(std::uint64_t id) const;

    void Resume(Wait::For moment);
    void Sweep();
    void Clear() { running.clear(); }

private:
    struct Running {
        std::uint64_t id;
        Ref<Component> owner;
        std::string name;
        Routine routine;
        Wait::For awaited = Wait::For::Frame;
        std::int64_t due = 0;  // the first frame, physics step or frame end at which to go on
        bool ended = false;
    };

    void Step(Running& entry);

    std::list<Running> running;
    std::uint64_t lastId = 0;
    std::int64_t frameEnds = 0;
};

}  // namespace engine
