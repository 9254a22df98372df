// Linked into the sanitized builds only. It keeps their reports to the game's own code.

// The graphics driver holds memory in its globals, which would look lost once its library was unloaded.
extern "C" int dlclose(void* /*library*/) {
    return 0;
}

// SDL leaves its connection to the desktop's message bus open at exit.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

// The test server's library is not instrumented, so its guarded statics look like races.
extern "C" const char* __tsan_default_suppressions() {
    return "race:libcpp-httplib.so\n";
}
