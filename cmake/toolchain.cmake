# Warnings, sanitizers, and the tools that shorten a build when they are installed.

# No fused multiply-add: one seed must give one game on every processor.
add_compile_options(-Wall -Wextra -ffp-contract=off)

set(BREAKAWAY_SANITIZERS "" CACHE STRING "Sanitizers to build with, as given to -fsanitize=")
if(BREAKAWAY_SANITIZERS)
    add_compile_options(-fsanitize=${BREAKAWAY_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${BREAKAWAY_SANITIZERS})
endif()

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
    set(CMAKE_CXX_COMPILER_LAUNCHER
        env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE_PROGRAM})
endif()

find_program(MOLD_PROGRAM mold)
if(MOLD_PROGRAM)
    add_link_options(-fuse-ld=mold)
endif()
