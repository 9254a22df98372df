/*
 * Makes OpenGL ES 3 contexts in two ways and takes them down again. OffscreenContext goes through
 * SDL, with a hidden window on its offscreen driver, while BackgroundContext talks to EGL directly
 * and has no surface at all. Background contexts share one counted display behind a mutex, so each
 * successful TakeBackgroundDisplay needs one GiveBackBackgroundDisplay, made after the context is
 * destroyed and the thread released.
 */
#include "engine/render/gl_context.h"

#include <array>
#include <mutex>
#include <stdexcept>
#include <utility>

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <SDL.h>
#include <fmt/format.h>

namespace engine {

void RequestGlAttributes() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const auto channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) SDL_GL_SetAttribute(channel, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
}

OffscreenContext::OffscreenContext() {
    // The hints have to be set before the video subsystem starts, since SDL picks its driver then;
    // the override priority wins over the environment variable.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        RequestGlAttributes();
        window = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    }
    if (window) context = SDL_GL_CreateContext(window);
    if (context) return;

    // Copied before Close, whose SDL calls could replace the message.
    const std::string reason = SDL_GetError();
    Close();
    throw std::runtime_error(fmt::format("drawing needs OpenGL ES 3, which this system does not offer ({})", reason));
}

OffscreenContext::~OffscreenContext() {
    Close();
}

// Also runs when the constructor got only part of the way, so null handles are skipped. The
// context goes before the window it was made for.
void OffscreenContext::Close() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

namespace {

// The driver's own display, which needs neither a window system nor a device, is the background contexts' alone:
// SDL opens others, even without a display. It is let go with the last of them, and with it what the driver keeps
// for it, such as threads that draw.
struct BackgroundDisplay {
    std::mutex mutex;
    EGLDisplay display = EGL_NO_DISPLAY;
    int users = 0;
};

BackgroundDisplay& TheBackgroundDisplay() {
    static BackgroundDisplay shared;
    return shared;
}

// Returns EGL_NO_DISPLAY without counting a user when the display can't be had, so such a caller
// must not give it back.
EGLDisplay TakeBackgroundDisplay() {
    BackgroundDisplay& shared = TheBackgroundDisplay();
    const std::scoped_lock lock(shared.mutex);
    if (shared.users == 0) {
        const auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (!getPlatformDisplay) return EGL_NO_DISPLAY;
        EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) return EGL_NO_DISPLAY;
        shared.display = display;
    }
    ++shared.users;
    return shared.display;
}

void GiveBackBackgroundDisplay() {
    BackgroundDisplay& shared = TheBackgroundDisplay();
    const std::scoped_lock lock(shared.mutex);
    // The exchange leaves EGL_NO_DISPLAY behind, and with `users` at 0 the next taker opens and
    // initializes the display afresh.
    if (--shared.users == 0) eglTerminate(std::exchange(shared.display, EGL_NO_DISPLAY));
}

}  // namespace

std::unique_ptr<BackgroundContext> BackgroundContext::Make() {
    EGLDisplay display = TakeBackgroundDisplay();
    if (display == EGL_NO_DISPLAY) return nullptr;
    constexpr std::array<EGLint, 3> kVersion{EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
    EGLContext context = EGL_NO_CONTEXT;
    if (eglBindAPI(EGL_OPENGL_ES_API)) {
        context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, kVersion.data());
    }
    if (context != EGL_NO_CONTEXT && eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        return std::unique_ptr<BackgroundContext>(new BackgroundContext(display, context));
    }
    if (context != EGL_NO_CONTEXT) eglDestroyContext(display, context);
    eglReleaseThread();
    GiveBackBackgroundDisplay();
    return nullptr;
}

BackgroundContext::~BackgroundContext() {
    // EGL puts off destroying a context that is still current, so it is unbound first. The
    // destructor therefore has to run on the thread where the context is current.
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display, context);
    eglReleaseThread();
    GiveBackBackgroundDisplay();
}

}  // namespace engine
