#include "engine/render/gl/forerunners.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/parallel.h"
#include "engine/render/gl/compiler_code.h"
#include "engine/render/gl/copy_pass.h"
#include "engine/render/gl_context.h"

namespace engine::gl {

int Forerunners::CountForThisMachine() {
    // Each takes some megabytes while it works, and all of them a few more.
    constexpr int kMost = 3;
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores / 2 - 1, 0, kMost);
}

Forerunners::Forerunners(int count, Target::Kind pictureKind, glm::ivec2 screen) : starting(count) {
    for (int i = 0; i < count; ++i) threads.emplace_back([this, pictureKind, screen] { Work(pictureKind, screen); });
}

Forerunners::~Forerunners() {
    {
        const std::scoped_lock lock(mutex);
        stopping = true;
        waiting.clear();
    }
    changed.notify_all();
    threads.clear();
}

void Forerunners::Offer(std::vector<Way> offered) {
    {
        const std::scoped_lock lock(mutex);
        waiting.insert(waiting.end(), offered.begin(), offered.end());
    }
    changed.notify_all();
}

bool Forerunners::HaveDrawn(const std::string& key) const {
    const std::scoped_lock lock(mutex);
    return !AnyLeft() || drawn.contains(key);
}

void Forerunners::WaitForAnother() const {
    std::unique_lock lock(mutex);
    const std::size_t before = drawn.size();
    changed.wait(lock, [&] { return !AnyLeft() || drawn.size() > before; });
}

// With all made anew each time: the driver keeps the code it made for a way as long as the program it was made for
// lives, which would come to megabytes for each of them, and this context needs it no longer once it is on disk.
void Forerunners::Draw(const Way& way, Target::Kind pictureKind, glm::ivec2 screen) {
    FrameStats stats;
    AssetCache assets;
    SurfacePass surfaces(assets, stats);
    SkyPass sky(assets, stats);
    CopyPass copies(assets, stats);
    BlurPass blur(assets, stats, copies, screen);
    WayDrawer drawer(assets, surfaces, sky, blur, pictureKind, screen);
    drawer.Draw(way);
    glFinish();
    // Then the driver made nothing for it, and the window's context makes it itself.
    if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
        LogWarning("could not draw ahead in the way '{}' (error {:#x})", way.Key(), error);
    }
}

void Forerunners::Work(Target::Kind pictureKind, glm::ivec2 screen) {
    CompileFrom(&texts);
    const std::unique_ptr<BackgroundContext> context = BackgroundContext::Make();
    std::unique_lock lock(mutex);
    --starting;
    if (!context) {
        changed.notify_all();
        return;
    }
    ++working;
    while (true) {
        changed.wait(lock, [this] { return stopping || !waiting.empty(); });
        if (stopping) break;
        const Way way = std::move(waiting.front());
        waiting.pop_front();
        lock.unlock();
        try {
            Draw(way, pictureKind, screen);
        } catch (const std::exception& error) {
            // The window's context meets the same and says so.
            LogInfo("could not draw ahead in the way '{}': {}", way.Key(), error.what());
        }
        // A compile frees megabytes on this thread, which the allocator would otherwise keep for it while the loader
        // goes on, beside what each of the others keeps.
        ReturnFreedMemory();
        ReleaseCompilerCode();
        lock.lock();
        drawn.insert(way.Key());
        changed.notify_all();
    }
    --working;
    changed.notify_all();
}

}  // namespace engine::gl
