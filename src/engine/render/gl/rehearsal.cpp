#include "engine/render/gl/rehearsal.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <span>

#include <fmt/format.h>

#include "engine/core/application.h"
#include "engine/render/environment.h"
#include "engine/render/gl/forerunners.h"
#include "engine/render/renderer.h"
#include "engine/render/roster.h"

namespace engine::gl {
namespace {

using Clock = std::chrono::steady_clock;

// The library's and the renderers' own, each once.
std::vector<const Material*> MaterialsInUse() {
    std::vector<const Material*> materials;
    const auto add = [&materials](const Material* material) {
        if (material && std::ranges::find(materials, material) == materials.end()) materials.push_back(material);
    };
    const std::vector<std::shared_ptr<Material>> library = Material::AllLoaded();
    for (const auto& material : library) add(material.get());
    for (const Renderer* renderer : Roster<Renderer>::Members()) add(renderer->SharedMaterial().get());
    return materials;
}

// Pictures that can only come later: plain pixels, with or without mipmaps, and with each side a power of two or not.
constexpr TextureKind Later(bool mipmaps, bool powerWide, bool powerHigh) {
    return {TextureKind::Storage::Plain, powerWide, powerHigh, mipmaps};
}

}  // namespace

std::string Way::Key() const {
    const std::string kind = texture ? texture->Name() : "none";
    switch (this->kind) {
        case Kind::Mesh:
            return fmt::format("mesh {} {} {} {} {}", static_cast<int>(blend), depthTest, decal, static_cast<int>(cull),
                               kind);
        case Kind::Flat: return fmt::format("flat {} {} {}", blend == Blend::Opaque, inWorld, kind);
        case Kind::Sky:
            // The sky samples only the full size, so mipmaps make no way of their own.
            return fmt::format("sky {} {}", skyBlend, kind.substr(0, kind.rfind(' ')));
        case Kind::ClearInPart: return "clear in part";
        case Kind::Blur: return fmt::format("blur {}", shaded);
    }
    return {};
}

WayDrawer::WayDrawer(AssetCache& assets, SurfacePass& surfaces, SkyPass& sky, BlurPass& blur, Target::Kind pictureKind,
                     glm::ivec2 screen)
    : assets(assets),
      surfaces(surfaces),
      sky(sky),
      blur(blur),
      screen(screen),
      picture({12, 12}, pictureKind),
      quad(Mesh::Load("quad")) {}

void WayDrawer::Draw(const Way& way) {
    switch (way.kind) {
        case Way::Kind::Mesh: DrawMesh(way); break;
        case Way::Kind::Flat: DrawFlat(way); break;
        case Way::Kind::Sky: DrawSky(way); break;
        case Way::Kind::ClearInPart: ClearInPart(); break;
        case Way::Kind::Blur:
            // Each is settled at once, lest the next picture take it for its own.
            blur.Blur(picture, 1);
            blur.Settle(picture, way.shaded ? std::optional<Color>(Color{}) : std::nullopt);
            break;
    }
}

void WayDrawer::Begin() {
    picture.Bind();
    UseDrawingDefaults();
    glViewport(0, 0, picture.size.x, picture.size.y);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void WayDrawer::DrawMesh(const Way& way) {
    Begin();
    Material material;
    material.blend = way.blend;
    material.depthTest = way.depthTest;
    material.decal = way.decal;
    material.cull = way.cull;
    material.texture = StandIn(way.texture);
    const View view = View::OfScreen(screen);
    DrawList list(view, quad);
    const Vec2 size(screen);
    const Mat4 covering = glm::scale(glm::translate(Mat4(1), Vec3(size / 2.0f, 0)), Vec3(size, 1));
    list.AddMesh(*quad, quad->parts.front(), material, covering, 0, {});
    list.Finish();
    for (const auto pass : {DrawList::Pass::Solid, DrawList::Pass::Blended, DrawList::Pass::OverWidgets}) {
        surfaces.Draw(list, pass);
    }
}

void WayDrawer::DrawFlat(const Way& way) {
    Begin();
    FlatStyle style;
    style.opaque = way.blend == Blend::Opaque;
    style.inWorld = way.inWorld;
    style.texture = StandIn(way.texture).get();
    const Vec2 size(screen);
    FlatList flats(1);
    flats.DrawQuad(style, {{{{0, 0, 0}, {0, 1}, {}},
                            {{0, size.y, 0}, {0, 0}, {}},
                            {{size.x, size.y, 0}, {1, 0}, {}},
                            {{size.x, 0, 0}, {1, 1}, {}}}});
    surfaces.Draw(flats, View::OfScreen(screen), {0, 0, size.x, size.y}, Vec2(picture.size) / size);
}

void WayDrawer::DrawSky(const Way& way) {
    Begin();
    Material shown;
    shown.SetTexture("_FrontTex", StandIn(way.texture));
    shown.SetFloat("_Blend", way.skyBlend);
    sky.Draw(shown, View::OfScreen(screen));
}

// A camera that clears less than all that it draws into, as one does that draws into a smaller picture with the depth
// of the whole one, has the driver draw the clearing: of colours and depths, or of depths alone.
void WayDrawer::ClearInPart() {
    const Target part(picture.size / 2, picture);
    part.Bind();
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, part.size.x, part.size.y);
    glDepthMask(GL_TRUE);
    for (const GLbitfield buffers : {GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, GL_DEPTH_BUFFER_BIT}) glClear(buffers);
    glDisable(GL_SCISSOR_TEST);
}

std::shared_ptr<Texture> WayDrawer::StandIn(const std::optional<TextureKind>& kind) {
    if (!kind) return nullptr;
    std::shared_ptr<Texture>& texture = standIns[*kind];
    if (!texture) {
        // Blocks are four pixels a side.
        const auto side = [](bool power) { return power ? 4 : 12; };
        texture = Texture::FromImage(Image(side(kind->powerWide), side(kind->powerHigh)), kind->mipmaps);
        assets.Imitate(*texture, *kind);
    }
    return texture;
}

Rehearsal::Rehearsal(AssetCache& assets, SurfacePass& surfaces, SkyPass& sky, BlurPass& blur, Target::Kind pictureKind)
    : assets(assets), drawer(assets, surfaces, sky, blur, pictureKind, App().screen) {}

void Rehearsal::GoAfter(Forerunners* those) {
    forerunners = those;
    if (!plannedLasting) PlanLasting();
    unoffered.assign(ways.begin(), ways.end());
    Offer();
}

bool Rehearsal::Run(double seconds) {
    if (steps.empty()) Plan();
    const Clock::time_point start = Clock::now();
    while (!steps.empty() || !ways.empty()) {
        if (!steps.empty()) {
            const std::function<void()> step = std::move(steps.front());
            steps.pop_front();
            step();
            ++done;
        } else if (const std::optional<std::size_t> next = NextWay()) {
            DrawWay(*next);
        } else if (std::isinf(seconds)) {
            forerunners->WaitForAnother();
            continue;
        } else {
            // What is left is theirs to draw first.
            return false;
        }
        if (std::chrono::duration<double>(Clock::now() - start).count() >= seconds) break;
    }
    if (!steps.empty() || !ways.empty()) return false;
    glFinish();
    // Every way has been made by now, so the driver may put its compiler away until another is wanted.
    glReleaseShaderCompiler();
    return true;
}

bool Rehearsal::RunWidgets(double seconds) {
    if (!plannedLasting) PlanLasting();
    const Clock::time_point start = Clock::now();
    while (std::ranges::any_of(ways, [](const Way& way) { return way.kind == Way::Kind::Flat; })) {
        const std::optional<std::size_t> next = NextWay(true);
        if (!next) return false;
        DrawWay(*next);
        if (std::chrono::duration<double>(Clock::now() - start).count() >= seconds) return false;
    }
    return true;
}

float Rehearsal::Progress() const {
    if (steps.empty() && ways.empty() && Loaded() == loadedBefore) return 1;
    // Short of 1 until all is done, whatever was planned.
    return std::min(static_cast<float>(done) / static_cast<float>(std::max(planned, 1)), 0.99f);
}

std::size_t Rehearsal::Loaded() {
    return Texture::AllLoaded().size() + Material::AllLoaded().size() + Roster<Renderer>::Members().size();
}

void Rehearsal::Plan() {
    if (!plannedLasting) PlanLasting();
    const std::size_t loaded = Loaded();
    if (loaded != loadedBefore) {
        loadedBefore = loaded;
        done = 0;
        PlanUploads();
        // The ways of the materials depend on how the driver keeps each texture, which is known once it has them.
        steps.emplace_back([this] { PlanMaterials(false); });
    }
    planned = done + static_cast<int>(steps.size() + ways.size());
    Offer();
}

void Rehearsal::PlanUploads() {
    const std::vector<std::shared_ptr<Texture>> lacking = assets.Lacking(Texture::AllLoaded());
    if (lacking.empty()) return;
    assets.BeginFiles(lacking);
    for (std::size_t i = 0; i < lacking.size(); ++i) steps.emplace_back([this] { StoreUpload(); });
}

// The pictures are decoded meanwhile, across frames, and a step stores one only once it is ready. One that finds none
// ready after a short wait comes again first, so that no step holds a picture up for long.
void Rehearsal::StoreUpload() {
    constexpr std::chrono::milliseconds kLongestWait{4};
    if (assets.StoreDecoded(kLongestWait)) {
        // The forerunners need not wait for the rest.
        PlanMaterials(true);
        return;
    }
    steps.emplace_front([this] { StoreUpload(); });
    ++planned;
}

void Rehearsal::PlanLasting() {
    plannedLasting = true;
    // Widgets and text first, which the loader and the menu show: pages of sprites and letters of any size, and
    // pictures from files or from the network; large plain parts of sprites are drawn opaque, and 3D text is drawn
    // into the world.
    constexpr TextureKind kPage = Later(false, true, true);
    // An atlas page cut down to the rows it takes.
    constexpr TextureKind kCutPage = Later(false, true, false);
    constexpr TextureKind kOddPage = Later(false, false, false);
    constexpr std::array kAnyPage{kPage, kCutPage, kOddPage, Later(false, false, true)};
    const auto addFlats = [this](bool opaque, bool inWorld, std::span<const TextureKind> kinds) {
        Way way;
        way.kind = Way::Kind::Flat;
        way.blend = opaque ? Blend::Opaque : Blend::Alpha;
        way.inWorld = inWorld;
        Add(way);
        for (const TextureKind kind : kinds) {
            way.texture = kind;
            Add(way);
        }
    };
    addFlats(true, false, std::array{kPage, kCutPage, kOddPage});
    addFlats(false, false, kAnyPage);
    addFlats(false, false, std::array{Later(true, true, true)});
    addFlats(false, true, std::array{kPage, kCutPage});
    // Models of any material to come, plain or with a picture; two-sided, for see-through things such as particles.
    for (const Blend blend : {Blend::Opaque, Blend::Cutout, Blend::Alpha, Blend::Add}) {
        for (const bool depthTest : {true, false}) {
            for (const auto& texture : {std::optional<TextureKind>(), std::optional(Later(true, true, true))}) {
                for (const Cull cull : {Cull::Back, Cull::None}) {
                    const bool blended = blend == Blend::Alpha || blend == Blend::Add;
                    if ((depthTest || blended) && (cull == Cull::Back || blended)) {
                        Add({.blend = blend, .depthTest = depthTest, .cull = cull, .texture = texture});
                    }
                }
            }
        }
    }
    Add({.kind = Way::Kind::ClearInPart, .texture = std::nullopt});
    // Plain, and under a shade, each a step of its own: together they take long.
    for (const bool shaded : {false, true}) Add({.kind = Way::Kind::Blur, .shaded = shaded, .texture = std::nullopt});
}

void Rehearsal::PlanMaterials(bool storedOnly) {
    const auto lacks = [&](const std::shared_ptr<Texture>& texture) {
        return storedOnly && texture && !assets.Lacking({texture}).empty();
    };
    for (const Material* material : MaterialsInUse()) {
        // Any material may be made the sky, but only those that fog can't reach are meant for it.
        const bool maySky = !material->fog || material == Environment::Current().sky.get();
        std::shared_ptr<Texture> panoramas = material->GetTexture("_FrontTex");
        if (!panoramas) panoramas = material->texture;
        if (lacks(material->texture) || (maySky && lacks(panoramas))) continue;
        std::optional<TextureKind> kind;
        if (material->texture) kind = assets.KindOf(*material->texture);
        Add({.blend = material->blend,
             .depthTest = material->depthTest,
             .decal = material->decal,
             .cull = material->cull,
             .texture = kind});
        if (!maySky || !panoramas) continue;
        for (const float blend : {0.0f, 0.25f}) {
            Add({.kind = Way::Kind::Sky, .skyBlend = blend, .texture = assets.KindOf(*panoramas)});
        }
    }
    planned = done + static_cast<int>(steps.size() + ways.size()) + 1;
    Offer();
}

void Rehearsal::Add(const Way& way) {
    if (!known.insert(way.Key()).second) return;
    ways.push_back(way);
    unoffered.push_back(way);
}

void Rehearsal::Offer() {
    if (!forerunners || unoffered.empty()) return;
    forerunners->Offer(std::move(unoffered));
    unoffered.clear();
}

std::optional<std::size_t> Rehearsal::NextWay(bool widgetsOnly) {
    for (std::size_t i = 0; i < ways.size(); ++i) {
        if (widgetsOnly && ways[i].kind != Way::Kind::Flat) continue;
        if (!forerunners || forerunners->HaveDrawn(ways[i].Key())) return i;
    }
    return std::nullopt;
}

void Rehearsal::DrawWay(std::size_t index) {
    drawer.Draw(ways[index]);
    ways.erase(ways.begin() + static_cast<std::ptrdiff_t>(index));
    ++done;
}

}  // namespace engine::gl
