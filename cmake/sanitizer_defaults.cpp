// Linked into the sanitized builds only. It keeps their reports to the game's own code.

// The graphics driver holds memory in its globals, which would look lost once its library was unloaded.
extern "C" int dlclose(void* /*library*/) {
    return 0;
}

// SDL leaves its connection to the desktop's message bus open at exit, and the PO reader frees a file's messages but
// not their contexts.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\nleak:libgettextpo.so\n";
}

// These libraries are not instrumented, so what they guard with their own atomics looks like races: the test server's
// statics, the sound server's client that the sound library opens beside its loopback device, the software graphics
// driver's threads and its compiler's statics, which the forerunners' contexts use on several threads at once, and
// SDL's shared pixel formats when pictures are decoded in parallel.
extern "C" const char* __tsan_default_suppressions() {
    return "race:libcpp-httplib.so\nrace:libpulse\nrace:swrast_dri.so\nrace:libLLVM\nrace:libSDL2\n";
}
