#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Something that a Ref can point at. It holds a slot whose generation moves on when it dies. Main thread only.
class Referable {
public:
    Referable();
    virtual ~Referable();
    Referable(const Referable&) = delete;
    Referable& operator=(const Referable&) = delete;

protected:
    // Makes every Ref to this read as absent, ahead of the destructor.
    void Expire();

private:
    template <class T>
    friend class Ref;

    static std::vector<std::uint32_t> generations;

    std::uint32_t slot;
    std::uint32_t generation;
};

[[noreturn]] void FailOnAbsentRef();

// A pointer that reads as null once its target is destroyed. Keep a Ref; pass and return plain pointers.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target(target) {
        if (!target) return;
        const Referable* referable = target;
        slot = referable->slot;
        generation = referable->generation;
    }
    template <class U>
    requires(!std::same_as<U, T> && std::convertible_to<U*, T*>) Ref(const Ref<U>& other)
        : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const { return target && Referable::generations[slot] == generation ? target : nullptr; }
    operator T*() const { return Get(); }
    T* operator->() const { return &**this; }
    T& operator*() const {
        T* alive = Get();
        if (!alive) FailOnAbsentRef();
        return *alive;
    }

private:
    T* target = nullptr;
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
};

}  // namespace engine
