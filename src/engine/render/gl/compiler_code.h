#pragma once

namespace engine::gl {

// A driver that compiles its shaders with LLVM, as the software one does for every way of drawing, runs through tens
// of megabytes of that library's code to compile even one, and the system counts every page of it that was run as
// the game's own memory for as long as the library stays loaded, though nothing runs it again until the next
// compile. This lets go of those pages: they stay in the system's file cache, so that the next compile finds them
// there again at the cost of a few hundred page faults. It does so only when the game's share of files has grown since
// the last time, as a compile grows it, and is cheap otherwise. Safe on any thread.
void ReleaseCompilerCode();

}  // namespace engine::gl
