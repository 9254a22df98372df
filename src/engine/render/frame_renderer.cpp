#include "engine/render/frame_renderer.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <limits>

#include "engine/core/application.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/environment.h"
#include "engine/render/fingerprint.h"
#include "engine/render/gl/blur_pass.h"
#include "engine/render/gl/compiler_code.h"
#include "engine/render/gl/forerunners.h"
#include "engine/render/gl/rehearsal.h"
#include "engine/render/gl/sky_pass.h"
#include "engine/render/gl/surface_pass.h"
#include "engine/render/renderer.h"
#include "engine/render/roster.h"

namespace engine {
namespace {

std::vector<const Renderer*> LiveRenderers() {
    std::vector<const Renderer*> live;
    for (const Renderer* renderer : Roster<Renderer>::Members()) {
        if (renderer->IsActiveAndEnabled()) live.push_back(renderer);
    }
    return live;
}

void Clear(GLbitfield buffers, Color color) {
    glDepthMask(GL_TRUE);
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(buffers);
}

// Puts back the framebuffer that the caller had bound.
class KeepFramebuffer {
public:
    KeepFramebuffer() { glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &name); }
    ~KeepFramebuffer() { glBindFramebuffer(GL_FRAMEBUFFER, name); }
    KeepFramebuffer(const KeepFramebuffer&) = delete;
    KeepFramebuffer& operator=(const KeepFramebuffer&) = delete;

    GLint name = 0;
};

Rect ScreenRect() {
    return {0, 0, static_cast<float>(ScreenWidth()), static_cast<float>(ScreenHeight())};
}

// What lies under a blur is blurred anew at most this often while it changes: 20 times a second.
constexpr std::int64_t kFramesBetweenBlurs = 3;

// What one camera is to draw in a picture.
struct Shot {
    Shot(const Camera& camera, const std::vector<const Renderer*>& renderers, float pixelScale)
        : camera(camera), area(camera.PixelRect()), view(camera), list(view), flats(pixelScale) {
        if (IsEmpty()) return;
        for (const Renderer* renderer : renderers) {
            if (camera.layers.Has(renderer->Owner().Layer())) renderer->Submit(list);
        }
        list.Finish();
        // Painters lay out for the picture that is shown, whatever the camera draws into.
        flats = FlatList::Gather(&camera, pixelScale);
    }
    Shot(const Shot&) = delete;
    Shot& operator=(const Shot&) = delete;

    bool IsEmpty() const { return area.width <= 0 || area.height <= 0; }
    bool ClearsScreen() const { return camera.clear != Camera::Clear::Depth && area == ScreenRect(); }
    // The colour of its widgets' first shape, if that is a plain, see-through rectangle over the whole screen with
    // nothing of the camera's under it, which is then left to the caller.
    std::optional<Color> TakeShade() {
        if (area != ScreenRect() || !list.Batches().empty()) return std::nullopt;
        std::optional<Color> shade = flats.BeginsWithShade(view.projection * view.worldToView);
        if (shade) flats.runs.erase(flats.runs.begin());
        return shade;
    }
    bool Blurs() const {
        const Blur* effect = camera.Get<Blur>();
        return effect && effect->IsEnabled();
    }
    void AddTo(Fingerprint& print) const {
        print.AddValue(area);
        print.AddValue(camera.clear);
        print.AddValue(camera.background);
        print.Add(view);
        print.Add(list);
        print.Add(flats);
        if (const auto& sky = Environment::Current().sky; sky && camera.clear == Camera::Clear::Sky) print.Add(*sky);
        if (Blurs()) print.AddValue(camera.Get<Blur>()->radius);
    }

    const Camera& camera;
    const Rect area;
    const View view;
    DrawList list;
    FlatList flats;
};

// How many of the shots, from the first, a later one hides whole: one over all of the screen that clears it, or whose
// widgets begin with an opaque rectangle over all of it.
std::size_t CoveredShots(const std::deque<Shot>& shots) {
    for (std::size_t i = shots.size(); i-- > 1;) {
        const Shot& shot = shots[i];
        if (shot.ClearsScreen() ||
            (shot.area == ScreenRect() && shot.flats.BeginsWithCover(shot.view.projection * shot.view.worldToView))) {
            return i;
        }
    }
    return 0;
}

}  // namespace

PixelBox FitScreen(glm::ivec2 windowPixels) {
    const Vec2 screen(App().screen);
    const Vec2 scales = Vec2(windowPixels) / screen;
    const glm::ivec2 size = glm::max(glm::ivec2(glm::round(screen * std::min(scales.x, scales.y))), 1);
    const glm::ivec2 corner = (windowPixels - size) / 2;
    return {corner.x, corner.y, size.x, size.y};
}

// Paints the phone's screen into a picture of its own.
class FrameRenderer::Painter {
public:
    explicit Painter(bool antialiased) : antialiased(antialiased) {}

    // Leaves the picture as the framebuffer that is read from.
    // The street is drawn at that share of the size.
    FrameStats Paint(glm::ivec2 size, float sceneScale);
    bool WarmUp(double seconds) {
        const bool done = rehearsal.Run(seconds);
        rehearsed |= done;
        // What they hold goes back once they have nothing left to do.
        if (done && forerunners) SetForerunners(0);
        // The rehearsal draws in the blur's own pictures.
        blurredPrint.reset();
        return done;
    }
    bool WarmUpWidgets(double seconds) { return rehearsal.RunWidgets(seconds); }
    float WarmUpProgress() const { return rehearsal.Progress(); }
    void SetForerunners(int count) {
        rehearsal.GoAfter(nullptr);
        forerunners.reset();
        if (count > 0) forerunners = std::make_unique<gl::Forerunners>(count, PictureKind(), App().screen);
        rehearsal.GoAfter(forerunners.get());
    }
    // While the widgets are drawn ahead, the pictures of a scene that is built are decoded on other threads.
    void DecodeFilesAhead() { assets.BeginFiles(Texture::AllLoaded()); }
    // Kept from one capture to the next, so that each does not cost the driver a new one.
    const gl::Target& CaptureTarget(glm::ivec2 size) {
        if (!captured || captured->size != size) captured.emplace(size, gl::Target::Kind::ColorOnly);
        return *captured;
    }
    // Into the bound framebuffer, that many rows high, as rows are read from it: upside down and opaque.
    void CopyTurned(PixelBox box, int height) { copies.CopyTurned(*picture, box, height); }

private:
    void Begin(glm::ivec2 size);
    static void Enter(const gl::Target& target, Rect area);
    void PaintCamera(const Shot& shot, const gl::Target& target);
    // What will be blurred is drawn here, at a quarter of the size; or, in a window too small for that to be as fine as
    // the blur itself, at half.
    const gl::Target& SoftFor(glm::ivec2 size) {
        const glm::ivec2 reduced = glm::max((size + 3) / 4, glm::min((size + 1) / 2, blur.Grain()));
        if (soft && soft->size == reduced) return *soft;
        // The smaller pictures are drawn before the whole one, and each camera clears the depth it draws over, so
        // they draw with the whole picture's depth buffer. Not so with several samples a pixel, which the soft one
        // lacks.
        if (antialiased) return soft.emplace(reduced, gl::Target::Kind::WithDepth);
        return soft.emplace(reduced, *picture);
    }
    const gl::Target& ReducedFor(glm::ivec2 size, float scale) {
        const glm::ivec2 reduced = glm::max(glm::ivec2(glm::round(Vec2(size) * scale)), 1);
        if (!small || small->size != reduced) small.emplace(reduced, *picture);
        return *small;
    }
    gl::Target::Kind PictureKind() const {
        return antialiased ? gl::Target::Kind::Multisampled : gl::Target::Kind::WithDepth;
    }
    // Real pixels per phone pixel.
    static Vec2 ScaleOf(const gl::Target& target) { return Vec2(target.size) / Vec2(App().screen); }

    bool antialiased;
    FrameStats stats;
    gl::AssetCache assets;
    gl::SurfacePass surfaces{assets, stats};
    gl::SkyPass sky{assets, stats};
    gl::CopyPass copies{assets, stats};
    gl::BlurPass blur{assets, stats, copies, App().screen};
    gl::Rehearsal rehearsal{assets, surfaces, sky, blur, PictureKind()};
    bool rehearsed = false;
    std::unique_ptr<gl::Forerunners> forerunners;
    std::optional<gl::Target> picture;
    std::optional<gl::Target> captured;
    std::optional<gl::Target> soft;
    std::optional<gl::Target> small;  // the street, while it is drawn smaller
    // Of what the blur was last made of, and in which frame.
    std::optional<Fingerprint> blurredPrint;
    std::int64_t blurredFrame = 0;
};

void FrameRenderer::Painter::Begin(glm::ivec2 size) {
    stats = {};
    assets.ForgetDead();
    // What was loaded and not drawn in the pictures before is decoded meanwhile, and handed over a picture at a
    // time, so that its first sight costs nothing more.
    assets.StoreDecoded(std::chrono::duration<double>(0));
    if (!picture || picture->size != size) {
        // They hold on to the depth buffer of the picture before.
        soft.reset();
        small.reset();
        picture.emplace(size, PictureKind());
        blurredPrint.reset();
    }
    picture->Bind();
    gl::UseDrawingDefaults();
    glDisable(GL_SCISSOR_TEST);
}

void FrameRenderer::Painter::Enter(const gl::Target& target, Rect area) {
    const PixelBox box = gl::ToPixels(area, ScaleOf(target));
    glViewport(box.x, box.y, box.width, box.height);
    glScissor(box.x, box.y, box.width, box.height);
    glEnable(GL_SCISSOR_TEST);
}

FrameStats FrameRenderer::Painter::Paint(glm::ivec2 size, float sceneScale) {
    Begin(size);
    const std::vector<const Renderer*> renderers = LiveRenderers();
    std::deque<Shot> shots;
    for (const Camera* camera : Camera::All()) shots.emplace_back(*camera, renderers, ScaleOf(*picture).y);
    // What a screen of its own covers, such as the street behind the garage, is not drawn at all.
    for (std::size_t covered = CoveredShots(shots); covered > 0; --covered) shots.pop_front();

    // Whatever comes before the last blur ends up blurred, so it is drawn at a quarter of the size, for a sixteenth of
    // the cost; and the last blur of it serves again while it would come out the same, or for a few frames after it
    // changed, since such small steps would not show through the blur.
    const auto lastBlur = std::ranges::find_if(shots.rbegin(), shots.rend(), &Shot::Blurs);
    const auto blurred = static_cast<std::size_t>(shots.rend() - lastBlur);
    std::size_t first = 0;
    if (blurred > 0) {
        Fingerprint print;
        for (std::size_t i = 0; i < blurred; ++i) shots[i].AddTo(print);
        const bool isFresh = blurredPrint && FrameCount() - blurredFrame < kFramesBetweenBlurs;
        if (print == blurredPrint || isFresh) {
            blur.Repeat();
            first = blurred;
        } else {
            blurredPrint = print;
            blurredFrame = FrameCount();
            SoftFor(size).Bind();
            Clear(GL_COLOR_BUFFER_BIT, {0, 0, 0, 1});
        }
    } else {
        blurredPrint.reset();
    }
    // A street drawn smaller is stretched before the first camera that draws widgets.
    const auto street = static_cast<std::size_t>(
        std::ranges::find_if(shots, [](const Shot& shot) { return !shot.view.bends; }) - shots.begin());
    const std::size_t reduced = sceneScale < 1 && blurred == 0 ? street : 0;
    if (reduced > 0) {
        ReducedFor(size, sceneScale).Bind();
        Clear(GL_COLOR_BUFFER_BIT, {0, 0, 0, 1});
    }
    // The picture starts black, unless what is put into it first covers it anyway.
    if (blurred == 0 && reduced == 0 && (shots.empty() || !shots.front().ClearsScreen())) {
        picture->Bind();
        Clear(GL_COLOR_BUFFER_BIT, {0, 0, 0, 1});
    }
    for (std::size_t i = first; i < shots.size(); ++i) {
        // A shade over all of the blur, as a dialog lays, is put in with it.
        if (i == blurred) blur.Settle(*picture, shots[i].TakeShade());
        if (i == reduced && reduced > 0) copies.Copy(*small, *picture);
        const gl::Target& target = i < blurred ? *soft : i < reduced ? *small : *picture;
        PaintCamera(shots[i], target);
        if (shots[i].Blurs()) blur.Blur(target, shots[i].camera.Get<Blur>()->radius);
    }

    if (reduced == shots.size() && reduced > 0) copies.Copy(*small, *picture);
    blur.Settle(*picture);
    picture->Bind();
    const Rect screen = ScreenRect();
    Enter(*picture, screen);
    surfaces.Draw(FlatList::Gather(nullptr, ScaleOf(*picture).y), View::OfScreen(), screen, ScaleOf(*picture));
    glDisable(GL_SCISSOR_TEST);
    picture->Resolve();
    // Only once the driver has been readied, lest what is loaded before that be decoded beside all the rest; and one
    // at a time, for nothing waits for it.
    if (rehearsed) assets.BeginFiles(Texture::AllLoaded(), 0);
    return stats;
}

void FrameRenderer::Painter::PaintCamera(const Shot& shot, const gl::Target& target) {
    if (shot.IsEmpty()) return;
    const auto& [camera, area, view, list, flats] = shot;
    const bool underSky = camera.clear == Camera::Clear::Sky;
    const bool testsDepth =
        !list.Batches().empty() || std::ranges::any_of(flats.runs, [](const auto& run) { return run.style.inWorld; });
    // A camera that adds nothing leaves a blur before it to go on into a blur after it.
    if (camera.clear == Camera::Clear::Depth && flats.runs.empty() && !testsDepth) return;
    blur.Settle(target);

    target.Bind();
    Enter(target, area);
    if (camera.clear != Camera::Clear::Depth) {
        Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, underSky ? view.fogColor.WithAlpha(0) : camera.background);
    } else if (testsDepth) {
        // Each camera's depth is its own, so that none depends on where the one before it drew.
        Clear(GL_DEPTH_BUFFER_BIT, {});
    }
    surfaces.Draw(list, DrawList::Pass::Solid);
    if (const auto& material = Environment::Current().sky; underSky && material) sky.Draw(*material, view);
    surfaces.Draw(list, DrawList::Pass::Blended);
    surfaces.Draw(flats, view, area, ScaleOf(target));
    surfaces.Draw(list, DrawList::Pass::OverWidgets);
}

FrameRenderer::FrameRenderer(Antialiasing antialiasing) : software(gl::IsSoftwareRenderer()) {
    const KeepFramebuffer bound;
    painter =
        std::make_unique<Painter>(antialiasing == Antialiasing::Auto ? !software : antialiasing == Antialiasing::On);
}

FrameRenderer::~FrameRenderer() = default;

FrameStats FrameRenderer::Draw(glm::ivec2 windowPixels) {
    return DrawTurned(windowPixels, false);
}

FrameStats FrameRenderer::DrawTurned(glm::ivec2 windowPixels, bool upsideDown) {
    const auto start = std::chrono::steady_clock::now();
    const KeepFramebuffer window;
    const PixelBox box = FitScreen(windowPixels);
    const FrameStats stats = painter->Paint({box.width, box.height}, SceneScale());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, window.name);
    if (glm::ivec2(box.width, box.height) != windowPixels) Clear(GL_COLOR_BUFFER_BIT, {0, 0, 0, 1});
    if (upsideDown) {
        painter->CopyTurned(box, windowPixels.y);
    } else {
        glBlitFramebuffer(0, 0, box.width, box.height, box.x, box.y, box.x + box.width, box.y + box.height,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    if (adaptive) {
        // A software driver draws only while it is waited for, which it would be at the latest when the picture is
        // shown. A graphics card is timed only for what it is given, and so keeps up.
        if (software) glFinish();
        governor.Record(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(),
                        box.width);
    }
    // Whatever the picture and the warm-up before it had compiled is compiled by now.
    gl::ReleaseCompilerCode();
    return stats;
}

Image FrameRenderer::Capture(glm::ivec2 pixels, FrameStats* stats) {
    Image image;
    Capture(pixels, image, stats);
    return image;
}

void FrameRenderer::Capture(glm::ivec2 pixels, Image& into, FrameStats* stats) {
    const KeepFramebuffer bound;
    painter->CaptureTarget(pixels).Bind();
    // Upside down, as rows are read from the bottom up, and opaque.
    const FrameStats drawn = DrawTurned(pixels, true);
    if (stats) *stats = drawn;

    if (into.width != pixels.x || into.height != pixels.y) into = Image(pixels.x, pixels.y);
    glReadPixels(0, 0, pixels.x, pixels.y, GL_RGBA, GL_UNSIGNED_BYTE, into.pixels.data());
}

namespace {

// Real pixels per phone pixel.
float PixelScaleIn(glm::ivec2 windowPixels) {
    return static_cast<float>(FitScreen(windowPixels).height) / static_cast<float>(App().screen.y);
}

}  // namespace

void FrameRenderer::Prepare(glm::ivec2 windowPixels) {
    const float pixelScale = PixelScaleIn(windowPixels);
    for (const Camera* camera : Camera::All()) {
        const Rect area = camera->PixelRect();
        if (area.width > 0 && area.height > 0) FlatList::Gather(camera, pixelScale);
    }
    FlatList::Gather(nullptr, pixelScale);
}

bool FrameRenderer::PrepareNextScene(const Object& scene, glm::ivec2 windowPixels, double seconds) {
    const auto start = std::chrono::steady_clock::now();
    const float pixelScale = PixelScaleIn(windowPixels);
    for (const Ref<FlatPainter>& painter : Roster<FlatPainter>::Members()) {
        const double left = seconds - std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!painter->PrepareNextScene(scene, pixelScale, left)) return false;
    }
    return true;
}

void FrameRenderer::Fill(Color color) {
    glDisable(GL_SCISSOR_TEST);
    Clear(GL_COLOR_BUFFER_BIT, color.WithAlpha(1));
}

// A driver prepares apart for each kind of copy: this one is, as Draw's, of a size that is no power of two and without
// dithering.
void FrameRenderer::PrepareWindowCopy() {
    const KeepFramebuffer window;
    const gl::Target picture({15, 15}, gl::Target::Kind::ColorOnly);
    picture.Resolve();
    glDisable(GL_DITHER);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, window.name);
    glBlitFramebuffer(0, 0, 15, 15, 0, 0, 15, 15, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glFinish();
}

bool FrameRenderer::WarmUp(double seconds) {
    const KeepFramebuffer bound;
    return painter->WarmUp(seconds);
}

void FrameRenderer::WarmUp() {
    WarmUp(std::numeric_limits<double>::infinity());
}

bool FrameRenderer::WarmUpWidgets(double seconds) {
    const KeepFramebuffer bound;
    return painter->WarmUpWidgets(seconds);
}

float FrameRenderer::WarmUpProgress() const {
    return painter->WarmUpProgress();
}

void FrameRenderer::SetForerunners(int count) {
    painter->SetForerunners(count);
}

int FrameRenderer::ForerunnersForThisMachine() {
    return gl::Forerunners::CountForThisMachine();
}

float FrameRenderer::ReadyNextScene(const Object& scene, glm::ivec2 windowPixels, double seconds) {
    if (readyFor == &scene) return 1;
    const auto start = std::chrono::steady_clock::now();
    double left = seconds;
    if (preparedFor != &scene) {
        painter->DecodeFilesAhead();
        // Half of the time goes to the warm-up even so: the driver takes the textures meanwhile, and the forerunners
        // can begin on the ways of their materials.
        const bool prepared = PrepareNextScene(scene, windowPixels, seconds / 2);
        left -= std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!prepared) {
            if (left > 0) WarmUp(left);
            return 0;
        }
        preparedFor = &scene;
        if (left <= 0) return std::min(WarmUpProgress(), 0.99f);
    }
    if (WarmUp(left)) readyFor = &scene;
    return std::min(WarmUpProgress(), 0.99f);
}

}  // namespace engine
