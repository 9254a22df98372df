/*
 * Opens the SDL window with its OpenGL context and turns SDL's events into the game's input.
 * TakeEvents drains SDL's queue through Handle, which passes keys, mouse and touches on to the
 * shared InputQueue and keeps what concerns the window itself in flags that the main loop asks
 * for. Positions go through ToPhone, so the game sees its own screen's pixels whatever the
 * window's size. SDL's video must start before the window and context and end after them, which
 * the order of the members ensures.
 */
#include "app/window.h"

#include <optional>
#include <stdexcept>
#include <utility>

#include <SDL.h>
#include <fmt/format.h>

#include "engine/core/shared.h"
#include "engine/input/input_queue.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/gl_context.h"

namespace app {
namespace {

using engine::Gesture;
using engine::InputQueue;
using engine::Key;
using engine::Vec2;

constexpr glm::ivec2 kOpeningSize{540, 960};
constexpr int kRoomForTitleBar = 60;
// The mouse plays finger 0, and FingerOf numbers real touches from 1, so the two can't be mixed
// up.
constexpr int kMouseFinger = 0;

InputQueue& Input() {
    return engine::Shared<InputQueue>();
}

// Keeps the shape of the opening size and gives way in height only, down to a quarter. A usable
// height of 800 leaves 740 under the title bar, and the width becomes 540 * 740 / 960 = 416.
glm::ivec2 SizeThatFits() {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return kOpeningSize;
    const int height = std::clamp(usable.h - kRoomForTitleBar, kOpeningSize.y / 4, kOpeningSize.y);
    return {kOpeningSize.x * height / kOpeningSize.y, height};
}

std::optional<Gesture> GestureOf(SDL_Keycode key) {
    switch (key) {
        case SDLK_LEFT: return Gesture::SwipeLeft;
        case SDLK_RIGHT: return Gesture::SwipeRight;
        case SDLK_UP: return Gesture::SwipeUp;
        case SDLK_SPACE: return Gesture::DoubleTap;
        default: return std::nullopt;
    }
}

std::optional<Key> KeyOf(SDL_Keycode key) {
    switch (key) {
        case SDLK_a: return Key::A;
        case SDLK_d: return Key::D;
        case SDLK_w: return Key::W;
        case SDLK_q: return Key::Q;
        case SDLK_ESCAPE: return Key::Back;
        default: return std::nullopt;
    }
}

// A gesture is performed whole when its key goes down, while the other keys report both down and
// up. Repeats are dropped, so holding Left gives one swipe rather than a stream of them.
void HandleKey(const SDL_KeyboardEvent& event) {
    if (event.repeat) return;
    const bool down = event.type == SDL_KEYDOWN;
    if (const auto gesture = GestureOf(event.keysym.sym); gesture && down) Input().Perform(*gesture);
    if (const auto key = KeyOf(event.keysym.sym)) down ? Input().KeyDown(*key) : Input().KeyUp(*key);
}

int FingerOf(const SDL_TouchFingerEvent& event) {
    // The low byte gives 0 to 255, so the result runs from 1 to 256.
    return kMouseFinger + 1 + static_cast<int>(event.fingerId & 0xff);
}

}  // namespace

std::vector<std::string> SystemLanguages() {
    std::vector<std::string> languages;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    // SDL ends the list with an entry that has no language, and gives null when it knows none.
    // Countries are dropped, so a list of en_GB and en_US yields "en" twice.
    for (const SDL_Locale* locale = locales; locale && locale->language; ++locale)
        languages.emplace_back(locale->language);
    SDL_free(locales);
    return languages;
}

Window::Video::Video() {
    // SDL can make mouse events out of touches and touches out of the mouse. Handle takes both
    // kinds, so without these two hints one press could arrive twice, under two finger numbers.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw std::runtime_error(fmt::format("no window can be opened: {}", SDL_GetError()));
    }
    // Without a display SDL falls back on a driver that shows nothing, and the game would seem to hang.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    // A driver named in the environment is a deliberate choice and is let through, even one that
    // shows nothing.
    if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
        // No destructor follows a throw from this constructor, so SDL is shut down here.
        SDL_Quit();
        throw std::runtime_error("no window can be opened: there is no display");
    }
}

Window::Video::~Video() {
    SDL_Quit();
}

Window::Window(bool fullscreen, std::optional<glm::ivec2> wanted, const std::function<void(glm::ivec2)>& onSizeChosen)
    : window(nullptr, SDL_DestroyWindow), context(nullptr, SDL_GL_DeleteContext) {
    // SDL applies these attributes when it creates the window and the context, so they must be set
    // before both.
    engine::RequestGlAttributes();
    const glm::ivec2 size = wanted.value_or(SizeThatFits());
    SDL_DisplayMode desktop{};
    const bool knowsDesktop = fullscreen && SDL_GetDesktopDisplayMode(0, &desktop) == 0;
    // A full-screen window takes the desktop's size, not the one asked for. If the desktop's size
    // can't be read, the window's size is told instead.
    onSizeChosen(knowsDesktop ? glm::ivec2(desktop.w, desktop.h) : size);
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                         (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    window.reset(
        SDL_CreateWindow("Breakaway Dash", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y, flags));
    // Without a window the context stays null too, so the one check below catches both failures.
    if (window) context.reset(SDL_GL_CreateContext(window.get()));
    if (!context)
        throw std::runtime_error(fmt::format("the game needs OpenGL ES 3.0, which is missing: {}", SDL_GetError()));
    SDL_SetWindowMinimumSize(window.get(), kOpeningSize.x / 4, kOpeningSize.y / 4);
    // Presenting then waits for the display's refresh. It applies to the current context, which
    // the one just created is.
    SDL_GL_SetSwapInterval(1);
    SDL_StopTextInput();
}

void Window::SetIcon(engine::Image icon) {
    // The surface borrows the icon's pixels, four bytes each, instead of copying them. The icon is
    // held by value, so they outlive the surface.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.pixels.data(), icon.width, icon.height, 32,
                                                              icon.width * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_SetWindowIcon(window.get(), surface);
    SDL_FreeSurface(surface);
}

glm::ivec2 Window::Pixels() const {
    glm::ivec2 size;
    SDL_GL_GetDrawableSize(window.get(), &size.x, &size.y);
    // Never below 1 either way, so callers can divide by it.
    return glm::max(size, 1);
}

void Window::Present() {
    SDL_GL_SwapWindow(window.get());
}

void Window::TakeEvents(int waitMilliseconds) {
    // Given null, SDL leaves the event that ended the wait in the queue, and the loop below
    // handles it with the rest.
    if (waitMilliseconds > 0) SDL_WaitEventTimeout(nullptr, waitMilliseconds);
    for (SDL_Event event; SDL_PollEvent(&event) != 0;) Handle(event);
}

bool Window::TakeRedrawRequest() {
    return std::exchange(needsRedraw, false);
}

void Window::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: closed = true; break;
        case SDL_WINDOWEVENT: HandleWindowEvent(event.window.event); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: HandleKey(event.key); break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button != SDL_BUTTON_LEFT) break;
            Input().FingerDown(kMouseFinger, MouseToPhone(event.button.x, event.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT) break;
            Input().FingerUp(kMouseFinger, MouseToPhone(event.button.x, event.button.y));
            break;
        case SDL_MOUSEMOTION:
            // Only a drag with the left button held counts as a moving finger; a mouse that merely
            // hovers sends nothing.
            if (!(event.motion.state & SDL_BUTTON_LMASK)) break;
            Input().FingerMove(kMouseFinger, MouseToPhone(event.motion.x, event.motion.y));
            break;
        case SDL_FINGERDOWN:
            Input().FingerDown(FingerOf(event.tfinger), ToPhone({event.tfinger.x, event.tfinger.y}));
            break;
        case SDL_FINGERMOTION:
            Input().FingerMove(FingerOf(event.tfinger), ToPhone({event.tfinger.x, event.tfinger.y}));
            break;
        case SDL_FINGERUP:
            Input().FingerUp(FingerOf(event.tfinger), ToPhone({event.tfinger.x, event.tfinger.y}));
            break;
        default: break;
    }
}

void Window::HandleWindowEvent(int what) {
    // Focus and minimising are tracked apart because IsInFront needs both: a window restored
    // without the focus still counts as behind.
    switch (what) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: focused = true; break;
        case SDL_WINDOWEVENT_FOCUS_LOST: focused = false; break;
        case SDL_WINDOWEVENT_MINIMIZED: minimised = true; break;
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED: minimised = false; break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED: needsRedraw = true; break;
        default: break;
    }
}

// The picture may fill only a part of the window, so its corner is subtracted and its size divided
// out. In a 740x960 window with a 540x960 picture at x 100, the fraction (0.5, 0.25) is pixel
// (370, 720) once y is flipped to run upwards, which is (0.5, 0.75) of the picture, or (540, 1440)
// on a 1080x1920 screen. Nothing is clamped: a point beside the picture lands outside the screen.
Vec2 Window::ToPhone(Vec2 fraction) const {
    const engine::PixelBox box = engine::FitScreen(Pixels());
    const Vec2 pixel = Vec2(fraction.x, 1 - fraction.y) * Vec2(Pixels());
    return (pixel - Vec2(box.x, box.y)) / glm::max(Vec2(box.width, box.height), 1.0f) * Vec2(engine::App().screen);
}

Vec2 Window::MouseToPhone(int x, int y) const {
    glm::ivec2 size;
    SDL_GetWindowSize(window.get(), &size.x, &size.y);
    // The mouse is measured in the window's units, which on a dense display are not its pixels, so
    // it is divided by the window's size and not by Pixels(). The half aims at the middle of the
    // unit.
    return ToPhone((Vec2(x, y) + 0.5f) / Vec2(glm::max(size, 1)));
}

bool Desktop::OpenAddress(const std::string& address) {
    return SDL_OpenURL(address.c_str()) == 0;
}

void Desktop::SetClipboard(const std::string& text) {
    SDL_SetClipboardText(text.c_str());
}

}  // namespace app
