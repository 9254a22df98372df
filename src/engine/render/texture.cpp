/*
 * Makes a texture's pixels when they are first asked for, from its file or its redraw function,
 * and hands them over where they can be made again. An update raises the version. It goes into the
 * pixels if they are in memory or can't be redrawn; otherwise it is only noted, for
 * TakeChangesSince to give out. A user with an older copy passes its version to learn what it
 * lacks.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <span>
#include <utility>

#include <fmt/format.h>

#include "engine/core/resources.h"
#include "engine/core/shared.h"
#include "engine/render/picture_file.h"

namespace engine {
namespace {

struct LoadedTextures {
    // Weak, so that being listed keeps no texture alive.
    std::vector<std::weak_ptr<Texture>> all;
};

// Files, and folders that end in "/".
struct PlainTextures {
    static constexpr const char* kList = "textures/plain.yaml";

    std::vector<std::string> listed;

    PlainTextures() {
        if (!ResourceExists(kList)) return;
        for (const Data& entry : LoadData(kList).Items()) {
            const std::string& path = entry.Text();
            if (!path.ends_with('/') && !ResourceExists(path)) entry.Fail(fmt::format("there is no file '{}'", path));
            listed.push_back(path);
        }
    }

    bool Lists(const std::string& path) const {
        return std::ranges::any_of(listed, [&](const std::string& entry) {
            return entry.ends_with('/') ? path.starts_with(entry) : path == entry;
        });
    }
};

}  // namespace

std::shared_ptr<Texture> Texture::Load(const std::string& path) {
    std::shared_ptr<Texture> texture(new Texture());
    texture->path = path;
    texture->keptPlain = Shared<PlainTextures>().Lists(path);
    texture->size = PictureFile(path).size;
    Shared<LoadedTextures>().all.push_back(texture);
    return texture;
}

std::shared_ptr<Texture> Texture::FromImage(Image image, bool mipmaps) {
    std::shared_ptr<Texture> texture(new Texture());
    texture->size = {image.width, image.height};
    texture->mipmaps = mipmaps;
    texture->image = std::move(image);
    return texture;
}

std::shared_ptr<Texture> Texture::Redrawable(Image image, std::function<Image()> redraw, bool mipmaps) {
    std::shared_ptr<Texture> texture = FromImage(std::move(image), mipmaps);
    texture->redraw = std::move(redraw);
    return texture;
}

std::shared_ptr<Texture> Texture::Blank(glm::ivec2 size, std::function<Image()> redraw) {
    std::shared_ptr<Texture> texture(new Texture());
    texture->size = size;
    texture->mipmaps = false;
    texture->isBlank = true;
    texture->redraw = std::move(redraw);
    return texture;
}

std::vector<std::shared_ptr<Texture>> Texture::AllLoaded() {
    std::vector<std::shared_ptr<Texture>> living;
    for (const auto& each : Shared<LoadedTextures>().all) {
        if (auto texture = each.lock()) living.push_back(std::move(texture));
    }
    return living;
}

const Image& Texture::Pixels() const {
    if (!image) image = redraw ? redraw() : Image::Read(path);
    return *image;
}

Image Texture::TakePixels() const {
    if (redraw) {
        // The picture given out below holds every update so far, so the noted ones must not be
        // applied again.
        ForgetChanges();
        return image ? *std::exchange(image, std::nullopt) : redraw();
    }
    // An updated file no longer matches its pixels, and a picture without a file has no other
    // source, so these are copied and kept.
    if (path.empty() || version > 0) return Pixels();
    return image ? *std::exchange(image, std::nullopt) : Image::Read(path);
}

std::optional<std::vector<Texture::Change>> Texture::TakeChangesSince(std::uint32_t earlierVersion) const {
    // Changes are complete only from changesSince on: after they were dropped at version 5, a copy
    // at version 3 gets nothing.
    if (!redraw || earlierVersion != changesSince) return std::nullopt;
    std::vector<Change> taken = std::exchange(changes, {});
    ForgetChanges();
    return taken;
}

void Texture::ForgetChanges() const {
    changes.clear();
    changedPixels = 0;
    changesSince = version;
}

void Texture::Update(Image region, int x, int y) {
    ++version;
    // Read first, as the region may be moved away below.
    const int height = region.height;
    if (!redraw) {
        Pixels();
        image->Paste(region, x, y);
    } else if (image) {
        // Whoever wants these pixels takes them whole.
        image->Paste(region, x, y);
        ForgetChanges();
    } else {
        changedPixels += region.pixels.size();
        changes.push_back({std::move(region), x, y});
        // For 100 by 100 pixels, three updates of 4000 each come to 12000, which is over 10000, so
        // all are dropped.
        if (changedPixels > static_cast<std::size_t>(size.x) * size.y) ForgetChanges();
    }
    recentUpdates.push_back({y, y + height});
    if (recentUpdates.size() > kUpdatesRemembered) recentUpdates.erase(recentUpdates.begin());
}

void Texture::CutTo(int height) {
    size.y = height;
    if (image) {
        image->height = height;
        image->pixels.resize(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(height));
    }
}

Texture::Rows Texture::RowsChangedSince(std::uint32_t earlierVersion) const {
    // Each update adds one to the version, so the difference is how many of the latest entries
    // matter.
    const std::size_t count = version - earlierVersion;
    const int height = Pixels().height;
    if (count > recentUpdates.size()) return {0, height};
    // Starts out inverted, so that the first rows replace both ends: 10 to 20 and then 50 to 60
    // give 10 to 60.
    Rows changed{height, 0};
    for (const Rows& rows : std::span(recentUpdates).last(count)) {
        changed = {std::min(changed.first, rows.first), std::max(changed.end, rows.end)};
    }
    // Rows are noted as passed to Update, which may overhang the picture.
    return {std::max(changed.first, 0), std::min(changed.end, height)};
}

}  // namespace engine
