#pragma once

#include <memory>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/render/resolution_governor.h"
#include "engine/render/texture.h"

namespace engine {

class Object;

// A rectangle of real pixels, from the bottom left.
struct PixelBox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(PixelBox, PixelBox) = default;
};

// Where the phone's screen lies in a window of that size: as large as fits, and centred.
PixelBox FitScreen(glm::ivec2 windowPixels);

struct FrameStats {
    int triangles = 0;
    int draws = 0;
};

// Draws the running world. It owns every GL object, so it needs a current OpenGL ES 3 context for all its life; the
// context needs no depth buffer and must not be multisampled. It is made while a world runs (its shaders are resources)
// and may then outlive it and draw the next.
class FrameRenderer {
public:
    // Auto is on with a graphics card, and off when drawing in software.
    enum class Antialiasing { Auto, Off, On };

    explicit FrameRenderer(Antialiasing antialiasing = Antialiasing::Auto);
    ~FrameRenderer();

    // Draws every camera and the overlays into the bound framebuffer, at FitScreen(windowPixels), with black around.
    FrameStats Draw(glm::ivec2 windowPixels);
    // While pictures take too long, the street is drawn below the window's size and stretched, under widgets and text
    // that stay sharp (see ResolutionGovernor). Off at first, so that every picture is the same.
    void SetAdaptiveResolution(bool on) { adaptive = on; }
    // The share of the window's size at which the street is drawn now.
    float SceneScale() const { return adaptive ? governor.Scale() : 1; }
    // What it follows: every Draw records its time there.
    ResolutionGovernor& Governor() { return governor; }
    // The same picture in memory. No framebuffer of that size is needed.
    Image Capture(glm::ivec2 pixels, FrameStats* stats = nullptr);
    // Into a picture that is kept from one capture to the next, as a window keeps its buffer: when it has that size
    // already, no memory is set aside for it anew.
    void Capture(glm::ivec2 pixels, Image& into, FrameStats* stats = nullptr);
    // Does ahead of a Draw into a window of that size what needs no OpenGL, such as rasterising the widgets' sprites
    // and letters, so that the Draw takes less long. It needs no context, nor a FrameRenderer.
    static void Prepare(glm::ivec2 windowPixels);
    // The same for a scene that is built but not yet in, such as the one a loading screen waits for, a part at a time:
    // works for about that long, and at least a part; true once done. It is kept for when that scene comes in.
    static bool PrepareNextScene(const Object& scene, glm::ivec2 windowPixels, double seconds);
    // Fills the bound framebuffer, such as the window's, with one colour, which even a driver that draws in software
    // does at once: a picture to show while the first real one is still being readied.
    static void Fill(Color color);
    // Has the driver prepare the copy of a picture into the window that each Draw ends with, which a driver that draws
    // in software takes long over the first time. Call it once the window's context is current, while nothing waits.
    static void PrepareWindowCopy();
    // Readies the driver for all that the loaded world may draw, so that no first sight of anything costs a frame:
    // decodes and uploads every loaded texture, and draws once, off screen, in each way that anything may draw.
    // Works for about that long, and for one step at least; true once all is done. What was done before is skipped,
    // so it can be called again whenever more has been loaded.
    bool WarmUp(double seconds);
    // All at once.
    void WarmUp();
    // As WarmUp, for widgets and text only, which the first picture of a loading screen needs.
    bool WarmUpWidgets(double seconds);
    // From 0 to 1.
    float WarmUpProgress() const;
    // Until the warm-up is all done, that many contexts of its own, on threads of their own, draw in each way first, so
    // that a driver that compiles code for each way does so several at a time and off this thread. Such a driver
    // keeps the code on disk, where this context then finds it. None at first.
    void SetForerunners(int count);
    // As many as this machine has cores to spare for.
    static int ForerunnersForThisMachine();
    // For a scene that is built but not yet in: first PrepareNextScene, then WarmUp, for about that long in all, and at
    // least one step; answers how far it has come, from 0 to 1. It answers 1 only when it finds all done, so that what
    // waits for it never comes in the frame that did the last of it.
    float ReadyNextScene(const Object& scene, glm::ivec2 windowPixels, double seconds);

private:
    FrameStats DrawTurned(glm::ivec2 windowPixels, bool upsideDown);

    class Painter;
    std::unique_ptr<Painter> painter;
    bool software;
    bool adaptive = false;
    ResolutionGovernor governor;
    // The scene to come whose widgets are rasterised, and the one for which all is done.
    Ref<const Object> preparedFor;
    Ref<const Object> readyFor;
};

}  // namespace engine
