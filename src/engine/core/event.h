#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/handle.h"

namespace engine {

// A multicast callback. Handlers run over a snapshot, in the order they were added; adding one twice runs it twice.
// A subscription ends with its owner.
template <class... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;

    // For a subscriber that outlives the event.
    void Add(Callback callback) { Append({nullptr, false, {}, std::move(callback)}); }
    void Add(const Referable* owner, Callback callback) { Append({owner, true, {}, std::move(callback)}); }
    template <class Owner, class Class>
    void Add(Owner* owner, void (Class::*method)(Args...)) {
        Append({owner, true, KeyOf(method), [owner, method](Args... args) { (owner->*method)(args...); }});
    }

    // Undoes the latest subscription of that method.
    template <class Owner, class Class>
    void Remove(Owner* owner, void (Class::*method)(Args...)) {
        Subscriptions kept = Living();
        for (auto it = kept.rbegin(); it != kept.rend(); ++it) {
            if (it->owner.Get() != owner || it->key != KeyOf(method)) continue;
            kept.erase(std::next(it).base());
            break;
        }
        subscriptions = std::make_shared<const Subscriptions>(std::move(kept));
    }

    void RemoveAll(const Referable* owner) {
        Subscriptions kept = Living();
        std::erase_if(kept, [owner](const Subscription& each) { return each.owner.Get() == owner; });
        subscriptions = std::make_shared<const Subscriptions>(std::move(kept));
    }

    void Raise(Args... args) const {
        const auto snapshot = subscriptions;
        if (!snapshot) return;
        for (const Subscription& each : *snapshot) {
            if (each.IsAlive()) each.callback(args...);
        }
    }

private:
    // The bytes of a pointer to a member function, which is all that Remove needs to recognise it.
    using MethodKey = std::array<std::byte, 2 * sizeof(void*)>;

    struct Subscription {
        Ref<const Referable> owner;
        bool owned;
        MethodKey key;
        Callback callback;

        bool IsAlive() const { return !owned || owner; }
    };
    using Subscriptions = std::vector<Subscription>;

    template <class Method>
    static MethodKey KeyOf(Method method) {
        static_assert(sizeof(Method) == sizeof(MethodKey));
        MethodKey key;
        std::memcpy(key.data(), &method, sizeof(key));
        return key;
    }

    Subscriptions Living() const {
        Subscriptions living = subscriptions ? *subscriptions : Subscriptions();
        std::erase_if(living, [](const Subscription& each) { return !each.IsAlive(); });
        return living;
    }

    void Append(Subscription subscription) {
        Subscriptions next = Living();
        next.push_back(std::move(subscription));
        subscriptions = std::make_shared<const Subscriptions>(std::move(next));
    }

    std::shared_ptr<const Subscriptions> subscriptions;
};

}  // namespace engine
