#pragma once

namespace engine {

namespace detail {
// Has the running world call `release` as it ends. Later registrations are released first.
void ReleaseWithWorld(void (*release)());
void ReleaseAllShared();
}  // namespace detail

// The running world's one T, made on first use and destroyed with the world. It takes the place of a static variable,
// so that one process can run one game after another and each starts clean. Main thread only.
template <class T>
T& Shared() {
    static T* instance = nullptr;
    if (!instance) [[unlikely]] {
        instance = new T();
        detail::ReleaseWithWorld([] {
            delete instance;
            instance = nullptr;
        });
    }
    return *instance;
}

}  // namespace engine
