#pragma once

#include <filesystem>

#include "drive/driver.h"

namespace drive {

// A profile in a temporary folder, for tools that play without touching the player's own.
class ScratchProfile {
public:
    // A veteran has done the tutorial and has some money and consumables.
    explicit ScratchProfile(bool veteran = true);
    ~ScratchProfile();
    ScratchProfile(const ScratchProfile&) = delete;
    ScratchProfile& operator=(const ScratchProfile&) = delete;

    const std::filesystem::path& Folder() const { return folder; }
    // With the seed and the wall clock pinned.
    Driver::Options Options(std::uint64_t seed) const;

private:
    std::filesystem::path folder;
};

}  // namespace drive
