#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/gl/objects.h"
#include "engine/render/gl/rehearsal.h"

namespace engine::gl {

// Draw in each way ahead of the window's context, each on a thread and a context of its own, so that what a driver
// drawing in software compiles for the ways is made several at a time, off the thread that shows the pictures. Such a
// driver keeps that code on disk, where the window's context then finds it; with none kept, they only cost some time
// on other cores.
class Forerunners {
public:
    // Enough to share the compiling, with cores left for the pictures and the game.
    static int CountForThisMachine();

    // For pictures of that kind, of a phone screen of that size. On the main thread, which reads the shaders for them.
    Forerunners(int count, Target::Kind pictureKind, glm::ivec2 screen);
    // Waits for the ways being drawn, and drops the rest.
    ~Forerunners();
    Forerunners(const Forerunners&) = delete;
    Forerunners& operator=(const Forerunners&) = delete;

    // Each is drawn by one of them, in this order.
    void Offer(std::vector<Way> offered);
    // Whether one of them has drawn in that way, offered before; so too when none of them is left to.
    bool HaveDrawn(const std::string& key) const;
    // Until one more way is drawn, or none of them is left to draw any.
    void WaitForAnother() const;

private:
    void Work(Target::Kind pictureKind, glm::ivec2 screen);
    static void Draw(const Way& way, Target::Kind pictureKind, glm::ivec2 screen);
    bool AnyLeft() const { return starting + working > 0; }

    const ShaderTexts texts = ReadShaderTexts();
    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    std::deque<Way> waiting;
    std::set<std::string> drawn;
    int starting = 0;
    int working = 0;
    bool stopping = false;
    std::vector<std::jthread> threads;
};

}  // namespace engine::gl
