#pragma once

// The formats of the cache's files. All of this is safe on any thread.

#include <cstdint>
#include <string_view>

#include "game/crosspromo/promotions.h"

namespace game {

// Turns a picture into the bytes of a file, and back.
struct Texture2DSerializationSurrogate {
    // JPEG for a name that ends in ".jpg", otherwise PNG.
    static std::string GetObjectData(const Texture& texture, std::string_view name);
    // No picture for bytes that are not one, or one too large for a phone.
    static Vantor::PromotionPicture SetObjectData(std::string_view bytes);
};

// The last part of the address. Nothing when that would name anything but a picture of its own in the cache folder.
std::optional<std::string> ImageFileName(const std::string& address);

// The same for the same bytes, on every launch and every machine.
std::uint32_t StableHash(std::string_view bytes);

}  // namespace game
