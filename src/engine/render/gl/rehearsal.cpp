#include "engine/render/gl/rehearsal.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <span>

#include <fmt/format.h>

#include "engine/core/application.h"
#include "engine/core/resources.h"
#include "engine/render/environment.h"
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

Rect WholeScreen() {
    return {0, 0, static_cast<float>(App().screen.x), static_cast<float>(App().screen.y)};
}

}  // namespace

Rehearsal::Rehearsal(AssetCache& assets, SurfacePass& surfaces, SkyPass& sky, BlurPass& blur, Target::Kind pictureKind)
    : assets(assets), surfaces(surfaces), sky(sky), blur(blur), picture({12, 12}, pictureKind) {}

bool Rehearsal::Run(double seconds) {
    if (steps.empty()) Plan();
    if (steps.empty()) return true;
    const Clock::time_point start = Clock::now();
    while (!steps.empty()) {
        const std::function<void()> step = std::move(steps.front());
        steps.pop_front();
        step();
        ++done;
        if (std::chrono::duration<double>(Clock::now() - start).count() >= seconds) break;
    }
    if (!steps.empty()) return false;
    glFinish();
    // Every way has been made by now, so the driver may put its compiler away until another is wanted.
    glReleaseShaderCompiler();
    return true;
}

float Rehearsal::Progress() const {
    if (steps.empty() && Loaded() == loadedBefore) return 1;
    // Short of 1 until all is done, whatever was planned.
    return std::min(static_cast<float>(done) / static_cast<float>(std::max(planned, 1)), 0.99f);
}

std::size_t Rehearsal::Loaded() {
    return Texture::AllLoaded().size() + Material::AllLoaded().size() + Roster<Renderer>::Members().size();
}

void Rehearsal::Plan() {
    const std::size_t loaded = Loaded();
    if (loaded == loadedBefore) return;
    loadedBefore = loaded;
    done = 0;
    PlanUploads();
    // The ways depend on how the driver keeps each texture, which is known once it has them.
    steps.emplace_back([this] { PlanWays(); });
    planned = static_cast<int>(steps.size());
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
    if (assets.StoreDecoded(kLongestWait)) return;
    steps.emplace_front([this] { StoreUpload(); });
    ++planned;
}

void Rehearsal::PlanWays() {
    const auto plain = StandIn({true, true, true});
    for (const Blend blend : {Blend::Opaque, Blend::Cutout, Blend::Alpha, Blend::Add}) {
        for (const bool depthTest : {true, false}) {
            for (const auto& texture : {std::shared_ptr<Texture>(), plain}) {
                // Two-sided: see-through things such as particles.
                for (const Cull cull : {Cull::Back, Cull::None}) {
                    Material material;
                    material.blend = blend;
                    material.texture = texture;
                    material.depthTest = depthTest;
                    material.cull = cull;
                    if ((depthTest || material.IsBlended()) && (cull == Cull::Back || material.IsBlended())) {
                        TryMesh(material);
                    }
                }
            }
        }
    }
    for (const Material* material : MaterialsInUse()) {
        TryMesh(*material);
        // Any material may be made the sky, but only those that fog can't reach are meant for it.
        if (!material->fog || material == Environment::Current().sky.get()) TrySky(*material);
    }
    // Widgets and text: pages of sprites and letters of any size, and pictures from files or from the network; large
    // plain parts of sprites are drawn opaque, and 3D text is drawn into the world.
    constexpr StandInKind kPage{false, true, true};
    // An atlas page cut down to the rows it takes.
    constexpr StandInKind kCutPage{false, true, false};
    constexpr StandInKind kOddPage{false, false, false};
    constexpr std::array kAnyPage{kPage, kCutPage, kOddPage, StandInKind{false, false, true}};
    const auto tryFlats = [this](bool opaque, bool inWorld, std::span<const StandInKind> kinds) {
        FlatStyle style;
        style.opaque = opaque;
        style.inWorld = inWorld;
        TryFlat(style);
        for (const StandInKind kind : kinds) {
            style.texture = StandIn(kind).get();
            TryFlat(style);
        }
    };
    tryFlats(true, false, std::array{kPage, kCutPage, kOddPage});
    tryFlats(false, false, kAnyPage);
    tryFlats(false, false, std::array{StandInKind{true, true, true}});
    tryFlats(false, true, std::array{kPage, kCutPage});
    // A camera that clears less than all that it draws into, as one does that draws into a smaller picture with the
    // depth of the whole one, has the driver draw the clearing: of colours and depths, or of depths alone.
    Queue("clear in part", [this] {
        const Target part(picture.size / 2, picture);
        part.Bind();
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, part.size.x, part.size.y);
        glDepthMask(GL_TRUE);
        for (const GLbitfield buffers : {GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, GL_DEPTH_BUFFER_BIT}) {
            glClear(buffers);
        }
        glDisable(GL_SCISSOR_TEST);
    });
    // Plain, and under a shade, each a step of its own: together they take long. Each is settled at once, lest the
    // next picture take it for its own.
    for (const auto shade : {std::optional<Color>(), std::optional<Color>(Color{})}) {
        Queue(fmt::format("blur {}", shade.has_value()), [this, shade] {
            blur.Blur(picture, 1);
            blur.Settle(picture, shade);
        });
    }
    planned = done + static_cast<int>(steps.size());
}

void Rehearsal::TryMesh(const Material& material) {
    const std::string way =
        fmt::format("mesh {} {} {} {} {}", static_cast<int>(material.blend), material.depthTest, material.decal,
                    static_cast<int>(material.cull), KindOf(material.texture.get()));
    Queue(way, [this, material] {
        Begin();
        const View view = View::OfScreen();
        DrawList list(view);
        const auto quad = LoadAsset<Mesh>("quad");
        const Vec2 screen(App().screen);
        const Mat4 covering = glm::scale(glm::translate(Mat4(1), Vec3(screen / 2.0f, 0)), Vec3(screen, 1));
        list.AddMesh(*quad, quad->parts.front(), material, covering, 0, {});
        list.Finish();
        for (const auto pass : {DrawList::Pass::Solid, DrawList::Pass::Blended, DrawList::Pass::OverWidgets}) {
            surfaces.Draw(list, pass);
        }
    });
}

void Rehearsal::TryFlat(const FlatStyle& style) {
    const std::string way = fmt::format("flat {} {} {}", style.opaque, style.inWorld, KindOf(style.texture));
    Queue(way, [this, style] {
        Begin();
        const Vec2 screen(App().screen);
        FlatList flats(1);
        flats.DrawQuad(style, {{{{0, 0, 0}, {0, 1}, {}},
                                {{0, screen.y, 0}, {0, 0}, {}},
                                {{screen.x, screen.y, 0}, {1, 0}, {}},
                                {{screen.x, 0, 0}, {1, 1}, {}}}});
        surfaces.Draw(flats, View::OfScreen(), WholeScreen(), Vec2(picture.size) / screen);
    });
}

void Rehearsal::TrySky(const Material& material) {
    std::shared_ptr<Texture> panoramas = material.GetTexture("_FrontTex");
    if (!panoramas) panoramas = material.texture;
    if (!panoramas) return;
    // The sky samples only the full size, so mipmaps make no way of their own.
    const std::string kind = KindOf(panoramas.get());
    for (const float blend : {0.0f, 0.25f}) {
        Queue(fmt::format("sky {} {}", blend, kind.substr(0, kind.rfind(' '))), [this, material, blend] {
            Begin();
            Material shown = material;
            shown.SetFloat("_Blend", blend);
            sky.Draw(shown, View::OfScreen());
        });
    }
}

void Rehearsal::Queue(const std::string& way, std::function<void()> step) {
    if (ways.insert(way).second) steps.push_back(std::move(step));
}

std::string Rehearsal::KindOf(const Texture* texture) {
    return texture ? assets.KindOf(*texture) : "none";
}

const std::shared_ptr<Texture>& Rehearsal::StandIn(StandInKind kind) {
    const int key = (kind.mipmaps ? 4 : 0) + (kind.powerWide ? 2 : 0) + (kind.powerHigh ? 1 : 0);
    std::shared_ptr<Texture>& texture = standIns[key];
    if (!texture) texture = Texture::FromImage(Image(kind.powerWide ? 4 : 6, kind.powerHigh ? 4 : 6), kind.mipmaps);
    return texture;
}

void Rehearsal::Begin() {
    picture.Bind();
    UseDrawingDefaults();
    glViewport(0, 0, picture.size.x, picture.size.y);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

}  // namespace engine::gl
