#include "engine/render/gl/forerunners.h"

#include <gmock/gmock.h>

#include "engine/core/application.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/gl_context.h"
#include "support/sandbox.h"

namespace engine {
namespace {

using gl::TextureKind;
using gl::Way;

std::vector<TextureKind> EveryKind() {
    std::vector<TextureKind> kinds;
    for (const auto storage : {TextureKind::Storage::Plain, TextureKind::Storage::Dxt1, TextureKind::Storage::Dxt5}) {
        for (const bool powerWide : {true, false}) {
            for (const bool powerHigh : {true, false}) {
                for (const bool mipmaps : {true, false}) kinds.push_back({storage, powerWide, powerHigh, mipmaps});
            }
        }
    }
    return kinds;
}

// What the forerunners draw stands in for textures by blank ones of their kind, which the driver must keep just as it
// keeps those they stand in for, or the code made for them is of no use.
TEST(AssetCache, KeepsAStandInAsTheKindItImitates) {
    const OffscreenContext context;
    gl::AssetCache assets;
    for (const TextureKind kind : EveryKind()) {
        const auto texture = Texture::FromImage(Image(kind.powerWide ? 4 : 12, kind.powerHigh ? 8 : 20), kind.mipmaps);
        assets.Imitate(*texture, kind);
        EXPECT_EQ(assets.KindOf(*texture), kind) << kind.Name();
    }
}

// Every way offered is drawn, in all that the window's context may draw in, and none is left waiting: not when there
// are none to draw it, nor when it can't be drawn.
TEST(Forerunners, DrawEveryWayOfferedAndLeaveNoneWaiting) {
    const test::Sandbox sandbox;
    const OffscreenContext context;
    const test::LogCapture log;
    std::vector<Way> ways;
    for (const TextureKind kind : EveryKind()) {
        ways.push_back({.blend = Blend::Alpha, .cull = Cull::None, .texture = kind});
        ways.push_back({.kind = Way::Kind::Flat, .blend = Blend::Opaque, .inWorld = true, .texture = kind});
        ways.push_back({.kind = Way::Kind::Sky, .skyBlend = 0.25f, .texture = kind});
    }
    ways.push_back({.kind = Way::Kind::ClearInPart, .texture = std::nullopt});
    ways.push_back({.kind = Way::Kind::Blur, .shaded = true, .texture = std::nullopt});

    for (const int count : {0, 2}) {
        gl::Forerunners forerunners(count, gl::Target::Kind::WithDepth, App().screen);
        forerunners.Offer(ways);
        for (const Way& way : ways) {
            while (!forerunners.HaveDrawn(way.Key())) forerunners.WaitForAnother();
        }
        EXPECT_FALSE(log.Has("could not draw ahead"));
        EXPECT_FALSE(forerunners.HaveDrawn("a way never offered") && count > 0);
    }
}

// The window's context warms up after them, and draws as it would have without them.
TEST(Forerunners, LeaveTheWarmUpToEndAsWithout) {
    test::Sandbox sandbox;
    sandbox.Write("materials/test.yaml", "test_glass: {blend: alpha, texture: sprites/app_icon.svg, cull: none}");
    sandbox.Load(R"([{name: Eye, Camera: {clear: color, background: "#204080"}},
                     {name: Pane, position: [0, 0, 3], MeshRenderer: {mesh: quad, material: test_glass}}])");
    const OffscreenContext context;
    FrameRenderer alone;
    alone.WarmUp();
    FrameRenderer followed;
    followed.SetForerunners(2);
    followed.WarmUp();
    EXPECT_FLOAT_EQ(followed.WarmUpProgress(), 1);
    EXPECT_EQ(followed.Capture({108, 192}).pixels, alone.Capture({108, 192}).pixels);
}

}  // namespace
}  // namespace engine
