#pragma once

#include <memory>

#include "engine/core/math.h"

namespace bench {

// The least that drawing a picture can cost on this machine: a cleared picture with one textured quad, read back into
// memory as the game's frames are. Measured beside the game's, it tells a busy machine from a slow game.
class Probe {
public:
    // Needs no context of its own, and must not be made while another is current, such as a driver's.
    explicit Probe(glm::ivec2 size);
    ~Probe();
    Probe(const Probe&) = delete;
    Probe& operator=(const Probe&) = delete;

    // The median of that many pictures, in milliseconds.
    double MedianMilliseconds(int pictures);

private:
    struct Objects;

    glm::ivec2 size;
    std::unique_ptr<Objects> objects;
};

// One probe of a few hundred pictures at the game's size, in milliseconds.
double MeasureProbe();

}  // namespace bench
