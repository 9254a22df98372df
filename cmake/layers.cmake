# Precompiles the headers that nearly every source includes.
function(precompile_common_headers target)
    target_precompile_headers(${target} PRIVATE
        <algorithm> <array> <coroutine> <filesystem> <functional> <map> <memory> <optional> <span> <string>
        <unordered_map> <vector> <fmt/format.h> <glm/glm.hpp> <glm/gtc/quaternion.hpp> ${ARGN})
endfunction()

# add_layer(name FOLDER dir [USES layers...] [LIBRARIES third-party...] [EXCLUDE regex])
#
# A layer is every source below one folder. Its object files are linked whole, because components register
# themselves and many are named by data alone.
function(add_layer name)
    cmake_parse_arguments(PARSE_ARGV 1 layer "" "FOLDER;EXCLUDE" "USES;LIBRARIES")
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${layer_FOLDER}/*.cpp)
    if(layer_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX ${layer_EXCLUDE})
    endif()
    add_library(${name}_objects OBJECT ${sources})
    target_link_libraries(${name}_objects PUBLIC ${layer_USES} PRIVATE ${layer_LIBRARIES})
    precompile_common_headers(${name}_objects)

    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE
        ${name}_objects "$<FILTER:$<TARGET_OBJECTS:${name}_objects>,EXCLUDE,gch$>")
endfunction()
