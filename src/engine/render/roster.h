#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/shared.h"

namespace engine {

// Every T of the running world that has joined, in the order they did. Members leave by dying.
template <class T>
class Roster {
public:
    static void Join(T* member) {
        auto& members = Shared<Roster>().members;
        if (members.size() == members.capacity()) Prune(members);
        members.emplace_back(member);
    }

    // All are alive at the time of the call.
    static const std::vector<Ref<T>>& Members() {
        auto& members = Shared<Roster>().members;
        Prune(members);
        return members;
    }

private:
    static void Prune(std::vector<Ref<T>>& members) {
        std::erase_if(members, [](const Ref<T>& member) { return !member; });
    }

    std::vector<Ref<T>> members;
};

}  // namespace engine
