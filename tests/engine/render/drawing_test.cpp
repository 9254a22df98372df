/*
 * Loads small scenes into a sandbox, draws them off screen and checks the colours and draw counts
 * that come out. The fixture writes the pictures and materials first, since scenes refer to them
 * by name; each scene is then captured into a kept picture and its counts, which the lookups by
 * world or screen point read. Tests change an object, the camera or the environment and must
 * capture again before they look. Flat painters aren't handed to the renderer: one takes part in
 * the captures made while it lives. The last two tests do without the fixture and manage the
 * context's lifetime themselves.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "engine/core/resources.h"
#include "engine/render/camera.h"
#include "engine/render/environment.h"
#include "engine/render/flat_painter.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/gl/asset_cache.h"
#include "engine/render/gl/rehearsal.h"
#include "engine/render/gl_context.h"
#include "engine/render/lens_flare.h"
#include "support/sandbox.h"

namespace engine {
namespace {

constexpr Pixel kBlack{0, 0, 0, 255};
constexpr Pixel kWhite{255, 255, 255, 255};
constexpr Pixel kRed{255, 0, 0, 255};
constexpr Pixel kGreen{0, 255, 0, 255};
constexpr Pixel kBlue{0, 0, 255, 255};
// Has the shape of the 1080 by 1920 captures further down, at a tenth of their size; its centre is
// pixel (54, 96).
constexpr glm::ivec2 kSize{108, 192};

std::string Text(Pixel pixel) {
    return fmt::format("({}, {}, {})", pixel.r, pixel.g, pixel.b);
}

// Allows each channel to be off by 4, which takes up rounding in blending: 124 passes for 128, 123
// doesn't. Alpha isn't compared, so a test that cares about it must look for itself.
MATCHER_P(Looks, expected, "is near " + Text(expected)) {
    *result_listener << Text(arg);
    return std::max({std::abs(arg.r - expected.r), std::abs(arg.g - expected.g), std::abs(arg.b - expected.b)}) <= 4;
}

// Row 0 is the top one, so the paste at y = 128 covers the lower half, rows 128 to 255.
Image TwoBands(Pixel top, Pixel bottom) {
    Image image(256, 256, top);
    image.Paste(Image(256, 128, bottom), 0, 128);
    return image;
}

class Drawing : public testing::Test {
protected:
    // An empty pixel for the upper band of holed.png leaves that half transparent, which is what
    // the cutout material has to drop.
    Drawing() {
        sandbox.Write("bands.png", TwoBands(kRed, kBlue).EncodePng());
        sandbox.Write("holed.png", TwoBands({}, kBlue).EncodePng());
        sandbox.Write("materials/test.yaml", R"(
            test_lamp: {emissive: true}
            test_red: {emissive: true, color: [1, 0, 0, 1]}
            test_glass: {blend: alpha}
            test_light: {blend: add}
            test_decal: {blend: alpha, decal: true}
            test_bands: {texture: bands.png}
            test_holed: {texture: holed.png, blend: cutout})");
    }

    // The scene gets a camera at the origin that looks along +z.
    void Show(const std::string& objects, const std::string& camera = "clear: color") {
        // Doubled braces are fmt's way to write single ones. Only this template needs them:
        // `objects` and `camera` are put in as they are. The blur is there from the start but
        // disabled, so that a test can fetch and enable it.
        sandbox.Load(fmt::format("[{{name: Eye, tag: MainCamera, Camera: {{{}}}, Blur: {{enabled: false}}}}, {}]",
                                 camera, objects));
        Redraw();
    }
    // Overwrites both the picture and the counts, so a test that compares two captures must copy
    // the first one's before this runs again.
    void Redraw() { picture = renderer.Capture(kSize, &stats); }

    // Screen points count y upwards while picture rows count downwards, hence the flip. On a
    // screen of 1080 by 1920, (540, 400) scales to (54, 40) and reads row 192 - 1 - 40 = 151. A
    // point on the very top edge would give row -1, so points must lie below it.
    Pixel AtScreen(Vec2 point) const {
        const glm::ivec2 pixel(point * Vec2(kSize) / Vec2(App().screen));
        return picture.At(pixel.x, kSize.y - 1 - pixel.y);
    }
    // Projects without the bend and doesn't ask what is in front: the result is whatever was drawn
    // last at that place, which may belong to a nearer object on the same line of sight.
    Pixel At(Vec3 point) const { return AtScreen(Vec2(Camera::Main()->WorldToScreen(point))); }

    // The order matters: members are destroyed in reverse, so the renderer goes while the context
    // it draws with still exists.
    test::Sandbox sandbox;
    OffscreenContext context;
    FrameRenderer renderer;
    Image picture;
    FrameStats stats;
};

TEST_F(Drawing, NearerSolidsHideFartherOnesAndBackFacesAreLeftOut) {
    // Near and Far lie on one line of sight, as (2, 4, 20) is twice (1, 2, 10). Far is the later
    // of the two in the list, so it would cover Near if depth were ignored.
    Show(R"({name: Near, position: [1, 2, 10], MeshRenderer: {mesh: cube, color: "#ff0000"}},
            {name: Far, position: [2, 4, 20], scale: 6, MeshRenderer: {mesh: quad, color: "#00ff00"}},
            {name: TurnedAway, position: [0, -2, 10], rotation: [0, 180, 0], MeshRenderer: {mesh: quad}},
            {name: Mirrored, position: [0, -4, 10], scale: [-1, 1, 1], MeshRenderer: {mesh: quad}})");
    EXPECT_THAT(At({1, 2, 10}), Looks(kRed));
    // Far reaches up to y = 7, and at 6.5 it shows above the cube's outline.
    EXPECT_THAT(At({2, 6.5f, 20}), Looks(kGreen));
    EXPECT_THAT(At({0, -2, 10}), Looks(kBlack));
    // A negative scale turns the winding of the triangles round, yet the quad still faces the
    // camera and has to be drawn, unlike the one rotated by 180 degrees.
    EXPECT_THAT(At({0, -4, 10}), Looks(kWhite));

    sandbox["Near"].Get<Renderer>()->SetEnabled(false);
    Redraw();
    // With the cube gone, the same pixel shows the quad behind it.
    EXPECT_THAT(At({1, 2, 10}), Looks(kGreen));
}

TEST_F(Drawing, BlendedThingsGoFromBackToFrontOverDecals) {
    // The list has the nearest pane first, so drawing in list order would give another colour.
    // Mark and Wall share the depth 9, where the decal has to win over the solid.
    Show(R"({name: Front, position: [0, 0, 5], MeshRenderer: {mesh: quad, material: test_glass, color: "#ff000080"}},
            {name: Back, position: [0, 0, 6], MeshRenderer: {mesh: quad, material: test_glass, color: "#00ff0080"}},
            {name: Mark, position: [0, 0, 9], scale: 3, MeshRenderer: {mesh: quad, material: test_decal, color: "#0000ff"}},
            {name: Wall, position: [0, 0, 9], scale: 30, MeshRenderer: {mesh: quad, color: "#404040"}},
            {name: Glow, position: [0, 2, 5], MeshRenderer: {mesh: quad, material: test_light, color: "#ff000080"}})");
    // Alpha 0x80 is 128/255, about a half. Blue covers the wall first, the green pane makes it (0,
    // 128, 127), and the red pane over that makes (128, 64, 63). With the panes swapped, green
    // would dominate.
    EXPECT_THAT(At({0, 0, 5}), Looks(Pixel{128, 64, 63}));
    // Misses the mark, so the light is added to the bare wall: 64 + 128 = 192 in red, while the
    // other channels stay at 64.
    EXPECT_THAT(At({0, 2, 5}), Looks(Pixel{192, 64, 64}));
}

TEST_F(Drawing, TexturesStandUprightCutOutAndFollowTheirUpdates) {
    Show(R"({name: Bands, position: [-1, 0, 8], scale: 2, MeshRenderer: {mesh: quad, material: test_bands}},
            {name: Holed, position: [1, 0, 8], scale: 2, MeshRenderer: {mesh: quad, material: test_holed}},
            {name: Wall, position: [0, 0, 9], scale: 30, MeshRenderer: {mesh: quad}})");
    EXPECT_THAT(At({-1, 0.5f, 8}), Looks(kRed));
    EXPECT_THAT(At({-1, -0.5f, 8}), Looks(kBlue));
    // The upper half is cut out, so the white wall behind shows through.
    EXPECT_THAT(At({1, 0.5f, 8}), Looks(kWhite));
    EXPECT_THAT(At({1, -0.5f, 8}), Looks(kBlue));

    // Changes the lower half of a texture that has already been drawn, so the renderer must notice
    // and take the new pixels for its next picture.
    LoadAsset<Texture>("bands.png")->Update(Image(256, 128, kGreen), 0, 128);
    // Half a texture of offset brings the lower band, now green, to the quad's upper half. It is
    // set on the renderer's own material, and the shared one must keep its offset of 0, as checked
    // below.
    sandbox["Bands"].Get<Renderer>()->OwnMaterial().SetVector("_TexOffset", {0, 0.5f, 0, 0});
    Redraw();
    EXPECT_THAT(At({-1, 0.5f, 8}), Looks(kGreen));
    EXPECT_EQ(LoadAsset<Material>("test_bands")->offset, Vec2(0));
}

// Before a scene comes in, its pictures are decoded on other threads while the loader shows, and each step of the
// loader's stores one at most, once it is ready, so that none holds a picture up for long. They then look as those
// uploaded when first drawn.
TEST_F(Drawing, PicturesDecodedAheadAreStoredOneAStepAndLookTheSame) {
    // Makes a third picture beside the two bands, which is why three are lacking at the start.
    sandbox.Write("green.png", Image(64, 32, kGreen).EncodePng());
    sandbox.Write("materials/green.yaml", "test_green: {texture: green.png}");
    Show(R"({name: Bands, position: [-1, 0, 8], scale: 2, MeshRenderer: {mesh: quad, material: test_bands}},
            {name: Holed, position: [1, 0, 8], scale: 2, MeshRenderer: {mesh: quad, material: test_holed}},
            {name: Green, position: [0, 2, 8], MeshRenderer: {mesh: quad, material: test_green}},
            {name: Wall, position: [0, 0, 9], scale: 30, MeshRenderer: {mesh: quad}})");
    const Image uploadedWhenDrawn = picture;

    const std::vector<std::shared_ptr<Texture>> files = Texture::AllLoaded();
    // A new cache holds none of the textures the fixture's renderer has stored, so the rehearsal
    // has them all to do.
    gl::AssetCache assets;
    FrameStats rehearsed;
    gl::SurfacePass surfaces(assets, rehearsed);
    gl::SkyPass sky(assets, rehearsed);
    gl::CopyPass copies(assets, rehearsed);
    gl::BlurPass blur(assets, rehearsed, copies, App().screen);
    gl::Rehearsal rehearsal(assets, surfaces, sky, blur, gl::Target::Kind::WithDepth);
    std::size_t lacking = assets.Lacking(files).size();
    EXPECT_EQ(lacking, 3);
    // A step may store nothing, when no picture is ready yet. The counts are unsigned, so if more
    // were lacking after a step than before it, the difference would wrap to a huge number and
    // fail the check too.
    while (!rehearsal.Run(0)) {
        const std::size_t left = assets.Lacking(files).size();
        EXPECT_LE(lacking - left, 1);
        lacking = left;
    }
    EXPECT_TRUE(assets.Lacking(files).empty());

    FrameRenderer warmed;
    warmed.WarmUp();
    // Compares every pixel exactly, without the matcher's tolerance.
    EXPECT_EQ(warmed.Capture(kSize).pixels, uploadedWhenDrawn.pixels);
}

// A picture loaded once the driver is ready, and not drawn at once, is decoded meanwhile on other threads; it looks
// the same when it shows, whether it was ready by then or not.
TEST_F(Drawing, PicturesLoadedLaterAreDecodedAheadAndLookTheSame) {
    const std::string scene = R"({name: Later, position: [0, 0, 8], scale: 4, MeshRenderer: {mesh: quad}},
                                 {name: Wall, position: [0, 0, 9], scale: 30, MeshRenderer: {mesh: quad}})";
    Show(scene);
    renderer.WarmUp();
    const std::shared_ptr<Material> bands = LoadAsset<Material>("test_bands");
    // Nothing uses the material yet, so these two captures only give the decoding a chance to go
    // on between loading and drawing.
    Redraw();
    Redraw();
    sandbox["Later"].Get<Renderer>()->SetMaterial(bands);
    Redraw();
    EXPECT_THAT(At({0, 1, 8}), Looks(kRed));
    EXPECT_THAT(At({0, -1, 8}), Looks(kBlue));
    // A copy is needed because the second Show below overwrites `picture`.
    const Image decodedAhead = picture;

    // This renderer is never warmed up, so it meets the texture for the first time in its only
    // capture.
    FrameRenderer uploadedWhenDrawn;
    Show(scene);
    sandbox["Later"].Get<Renderer>()->SetMaterial(LoadAsset<Material>("test_bands"));
    EXPECT_EQ(uploadedWhenDrawn.Capture(kSize).pixels, decodedAhead.pixels);
}

TEST_F(Drawing, TheBendBringsIntoViewWhatLiesOutsideItAndFlaresFollow) {
    Show(R"({name: Sign, position: [-40, 0, 100], scale: 5, MeshRenderer: {mesh: quad}},
            {name: Lamp, position: [-40, 20, 100], LensFlare: {size: 12, fadeSpeed: 0}})");
    // At a depth of 100, x = -40 is out of view, so nothing is submitted at all.
    EXPECT_EQ(stats.draws, 0);

    // Neither object uses this material.
    LoadAsset<Material>("test_lamp")->SetVector("_QOffset", {200, 0, 0, 0});
    Redraw();
    // Where the bend should take x = -40 at this depth. It is worked out from the constant, so
    // that the lookups with plain projection land on the shifted objects.
    const float shifted = -40 + 200 * Bend::kMetresPerUnit;
    EXPECT_THAT(At({shifted, 0, 100}), Looks(kWhite));
    EXPECT_GT(At({shifted, 20, 100}).r, 200);
    // The sign is 5 wide about (-40, 0), so it spans -42.5 to -37.5 and both points are 1 inside
    // its edges. The check after them, at -46, is 3.5 beyond its left edge.
    for (const Vec3& edge : {Vec3(-41.5f, 1.5f, 100), Vec3(-38.5f, -1.5f, 100)})
        EXPECT_THAT(AtScreen(Vec2(Camera::Main()->WorldToScreenBent(edge))), Looks(kWhite)) << "where it is drawn";
    EXPECT_THAT(AtScreen(Vec2(Camera::Main()->WorldToScreenBent({-46, 0, 100}))), Looks(kBlack)) << "beside it";

    Camera::Main()->bend = false;
    Redraw();
    EXPECT_EQ(stats.draws, 0);
}

TEST_F(Drawing, NightIsBlueButSparesLampsAndModelsOnShow) {
    // Set before Show, since that already takes the picture.
    Environment::Current().brightness = Environment::kNightBrightness;
    Show(R"({name: Wall, position: [0, 1, 5], MeshRenderer: {mesh: quad}},
            {name: Lamp, position: [0, -1, 5], MeshRenderer: {mesh: quad, material: test_lamp}})");
    const Pixel wall = At({0, 1, 5});
    EXPECT_GT(wall.b, wall.r + 60);
    EXPECT_GT(wall.r, 80);
    EXPECT_THAT(At({0, -1, 5}), Looks(kWhite));

    // Turning off the camera's bend is the only change, and it also lifts the night: the same wall
    // is now plain white.
    Camera::Main()->bend = false;
    Redraw();
    EXPECT_THAT(At({0, 1, 5}), Looks(kWhite));
}

TEST_F(Drawing, FarThingsFadeThroughTheFogIntoASkyThatTurnsToNight) {
    Show(R"({name: Air, EnvironmentSettings: {fogColor: "#00ff00", fogStart: 20, fogEnd: 100, sky: test_bands}},
            {name: HalfFogged, position: [-9, 20, 60], scale: 6, MeshRenderer: {mesh: quad}},
            {name: AlmostGone, position: [15, 35, 99.9], scale: 9, MeshRenderer: {mesh: quad}},
            {name: Beyond, position: [0, 0, 110], MeshRenderer: {mesh: cube}})",
         "clear: sky");
    // Fog goes by depth along the view, not by distance: (60 - 20) / (100 - 20) is a half, which
    // mixes white and green to (128, 255, 128). The distance of about 64 would give 0.55 and some
    // 115 in red, outside the tolerance.
    EXPECT_THAT(At({-9, 20, 60}), Looks(Pixel{128, 255, 128}));
    // Just short of the fog's end a solid has taken the colour of the sky behind it, here the red
    // upper band, and not the fog's green. Otherwise it would stand out against the sky until it
    // vanished.
    EXPECT_THAT(At({15, 35, 99.9f}), Looks(kRed));
    // Below the horizon the sky shows the fog's colour instead of its picture's blue band.
    EXPECT_THAT(At({0, -10, 100}), Looks(kGreen));
    EXPECT_EQ(stats.draws, 2) << "the sky and the quads, without the cube";

    // A blend of 0.25 is already an even mix of red and blue, and 0.51 is blue alone.
    for (const auto& [blend, sky] : {std::pair{0.25f, Pixel{128, 0, 128}}, {0.51f, kBlue}}) {
        Environment::Current().sky->SetFloat("_Blend", blend);
        Redraw();
        EXPECT_THAT(At({0, 45, 100}), Looks(sky));
    }
}

TEST_F(Drawing, CopiesOfAModelAreOneDraw) {
    Show("{name: Coin, position: [0, 0, 5], model: models/pickups/coin.glb}");
    const FrameStats one = stats;
    // Nineteen copies at depths 6 to 24 make twenty coins with the original. The one placed behind
    // the camera next must not be counted among the triangles.
    for (int i = 1; i < 20; ++i) Instantiate(sandbox["Coin"], {0, 0, 5 + i}, kNoRotation);
    Instantiate(sandbox["Coin"], {0, 0, -5}, kNoRotation);
    Redraw();
    EXPECT_EQ(stats.draws, one.draws);
    EXPECT_EQ(stats.triangles, 20 * one.triangles);
    EXPECT_GT(At({0, 0, 5}).r, At({0, 0, 5}).b + 50);
}

TEST_F(Drawing, EqualMeshesOfDifferentModelsAreShared) {
    const auto part = [](const std::string& name) { return LoadAsset<Mesh>("models/obstacles/" + name); };
    // The same object is expected, not merely an equal one, although the wheels come from two
    // files and have different names.
    EXPECT_EQ(part("car_sedan.glb#WheelsF"), part("car_sedan_blue.glb#WheelsR"));
    EXPECT_NE(part("car_sedan.glb#Body"), part("car_sedan_blue.glb#Body")) << "they differ in colour alone";
}

// Once a renderer has a model's geometry, only the renderer keeps it: the model's is read again for another renderer,
// and equal meshes of models read later are still found.
TEST_F(Drawing, AModelLetsGoOfWhatARendererHasCopied) {
    const auto body = LoadAsset<Mesh>("models/obstacles/car_sedan.glb#Body");
    // The mesh needn't be centred on its origin. Taking twice its middle, for the scale of 2, from
    // the position puts that middle at (0, 0, 8): a middle of (0, 0.5, 0) would place the car at
    // (0, -1, 8).
    const Vec3 middle = (body->bounds.min + body->bounds.max) / 2.0f;
    Show(fmt::format(R"({{name: Car, position: [{}, {}, {}], scale: 2,
                         MeshRenderer: {{mesh: 'models/obstacles/car_sedan.glb#Body', material: test_red}}}},
                        {{name: Wheels, position: [0, -3, 8],
                         MeshRenderer: {{mesh: 'models/obstacles/car_sedan.glb#WheelsF'}}}})",
                     -2 * middle.x, -2 * middle.y, 8 - 2 * middle.z));
    EXPECT_THAT(At({0, 0, 8}), Looks(kRed));
    const auto wheel = LoadAsset<Mesh>("models/obstacles/car_sedan.glb#WheelsF");
    EXPECT_FALSE(body->HoldsGeometry());
    EXPECT_FALSE(wheel->HoldsGeometry());
    EXPECT_TRUE(LoadAsset<Mesh>("quad")->HoldsGeometry()) << "one made in code has nowhere to read it from";

    // Has to be found equal although the wheel it is compared with no longer holds its geometry.
    EXPECT_EQ(LoadAsset<Mesh>("models/obstacles/car_sedan_blue.glb#WheelsR"), wheel);
    FrameRenderer other;
    picture = other.Capture(kSize);
    EXPECT_THAT(At({0, 0, 8}), Looks(kRed));
}

TEST_F(Drawing, ALaterCameraStaysSharpAboveABlur) {
    // The white quad spans x = 0 to 100, so its left edge runs down the middle of the screen, at
    // 540. The points 535 and 545 lie just on either side of it, where a blur shows first.
    Show(R"({name: Soft, position: [50, 0, 5], scale: 100, MeshRenderer: {mesh: quad}},
            {name: Top, Camera: {order: 1, clear: depth, layers: [GUI], viewport: [0, 0.5, 1, 1], orthographic: true}},
            {name: Sharp, layer: GUI, position: [50, 0, 50], scale: 100, MeshRenderer: {mesh: quad, color: "#ff0000"}})",
         "clear: color, layers: [Default]");
    EXPECT_THAT(AtScreen({535, 400}), Looks(kBlack));

    sandbox["Eye"].Get<Blur>()->SetEnabled(true);
    Redraw();
    EXPECT_GT(AtScreen({535, 400}).r, 40);
    EXPECT_LT(AtScreen({545, 400}).r, 215);
    // Lies in the upper half, which the later camera covers; the two points before it are below
    // that viewport and show the blur alone.
    EXPECT_THAT(AtScreen({545, 1400}), Looks(kRed));
}

TEST_F(Drawing, AStillPictureIsBlurredOnceAndAgainSoonAfterItChanges) {
    Show(R"({name: Soft, position: [50, 0, 5], scale: 100, MeshRenderer: {mesh: quad}})",
         "clear: color, layers: [Default]");
    sandbox["Eye"].Get<Blur>()->SetEnabled(true);
    Redraw();
    const FrameStats blurred = stats;
    const Image once = picture;
    Redraw();
    EXPECT_EQ(stats.draws, 1) << "only the blur, put back";
    EXPECT_EQ(picture.pixels, once.pixels);

    // It may lag a little behind a change.
    sandbox["Soft"].Get<Renderer>()->SetEnabled(false);
    // Captures alone don't refresh the kept blur; frames have to pass in the sandbox first, as
    // they do below.
    Redraw();
    EXPECT_EQ(picture.pixels, once.pixels);
    sandbox.Frames(3);
    Redraw();
    // The blur is made in full again, with one draw fewer because the quad is gone.
    EXPECT_EQ(stats.draws, blurred.draws - 1);
    EXPECT_THAT(AtScreen({800, 960}), Looks(kBlack));
}

TEST_F(Drawing, AStreetDrawnSmallerIsStretchedUnderWidgetsThatStaySharp) {
    // The street's left edge is at x = 0, the middle of the picture. The widget spans -98 to 2, so
    // in the upper half it covers that edge and has its own a little to the right.
    Show(R"({name: Street, position: [50, 0, 5], scale: 100, MeshRenderer: {mesh: quad}},
            {name: Top, Camera: {order: 1, clear: depth, layers: [GUI], viewport: [0, 0.5, 1, 1], orthographic: true}},
            {name: Sharp, layer: GUI, position: [-48, 0, 50], scale: 100, MeshRenderer: {mesh: quad, color: "#ff0000"}})",
         "clear: color, layers: [Default]");
    renderer.SetAdaptiveResolution(true);
    for (int i = 0; i < 5 * 15; ++i) renderer.Governor().Record(50, 1080);
    // The remaining checks mean nothing at another scale, so the test stops here if the 75
    // recorded frames haven't brought it down to a half.
    ASSERT_FLOAT_EQ(renderer.SceneScale(), 0.5f);
    const Image big = renderer.Capture({1080, 1920});
    // Counts the pixels in a row whose green is neither 0 nor 255. Black, white and the widget's
    // red all have one or the other, so only a smoothed edge counts. Rows run from the top: 1500
    // is below the widget camera's viewport, 400 within it.
    const auto greys = [&big](int y) {
        const auto row = std::span(big.pixels).subspan(static_cast<std::size_t>(y) * 1080, 1080);
        return std::ranges::count_if(row, [](Pixel each) { return each.g % 255 != 0; });
    };
    EXPECT_GT(greys(1500), 0) << "the street's edge, stretched";
    EXPECT_EQ(greys(400), 0) << "the widget's edge, over the street's";
    EXPECT_THAT(big.At(600, 400), Looks(kRed));
    EXPECT_THAT(big.At(1000, 400), Looks(kWhite));
}

TEST_F(Drawing, AKeptCaptureIsDrawnAnewInItsOwnMemoryAndIsOpaqueThroughout) {
    // Both the background, with alpha 0, and the half-transparent pane could leave alpha below 255
    // in the capture.
    Show(R"({name: Glass, position: [0, 0, 5], MeshRenderer: {mesh: quad, material: test_glass, color: "#ff000080"}})",
         "clear: color, background: [0, 0, 1, 0]");
    const auto opaque = [](const Image& image) {
        return std::ranges::all_of(image.pixels, [](Pixel each) { return each.a == 255; });
    };
    Image kept;
    renderer.Capture(kSize, kept);
    const Pixel* memory = kept.pixels.data();
    EXPECT_TRUE(opaque(kept));

    sandbox["Glass"].Get<Renderer>()->SetEnabled(false);
    renderer.Capture(kSize, kept);
    // The picture has the same size as before, so its memory must be used again rather than
    // replaced.
    EXPECT_EQ(kept.pixels.data(), memory);
    EXPECT_TRUE(opaque(kept));
    // Nothing of the pane may remain from the capture before, so the kept picture has to equal one
    // taken into new memory.
    EXPECT_EQ(kept.pixels, renderer.Capture(kSize).pixels);
    EXPECT_THAT(kept.At(54, 96), Looks(kBlue));
}

// The street's smaller picture draws with the depth buffer of the whole one.
TEST_F(Drawing, AStreetDrawnSmallerAndTheWidgetsOverItEachHideTheirFartherSolids) {
    // Cover is farther away than the cube Hidden but belongs to the later camera, which clears the
    // depth first, so it must win. Badge lies nearer than Cover within that same camera, where
    // depth counts again.
    Show(R"({name: Far, position: [0, 0, 20], scale: 40, MeshRenderer: {mesh: quad, color: "#ff0000"}},
            {name: Near, position: [1.5, -2, 10], MeshRenderer: {mesh: cube, color: "#00ff00"}},
            {name: Hidden, position: [-1.5, -2, 10], MeshRenderer: {mesh: cube, color: "#00ff00"}},
            {name: Top, Camera: {order: 1, clear: depth, layers: [GUI]}},
            {name: Cover, layer: GUI, position: [-3, -4, 20], scale: 4, MeshRenderer: {mesh: quad, color: "#0000ff"}},
            {name: Badge, layer: GUI, position: [-1.5, -2, 8], scale: 0.5, MeshRenderer: {mesh: quad}})",
         "clear: color, layers: [Default]");
    renderer.SetAdaptiveResolution(true);
    for (int i = 0; i < 5 * 15; ++i) renderer.Governor().Record(50, 1080);
    ASSERT_FLOAT_EQ(renderer.SceneScale(), 0.5f);
    const glm::ivec2 window{1080, 1920};
    const Image big = renderer.Capture(window);
    const auto at = [&](Vec3 point) {
        const glm::ivec2 pixel(Vec2(Camera::Main()->WorldToScreen(point)) * Vec2(window) / Vec2(App().screen));
        return big.At(pixel.x, window.y - 1 - pixel.y);
    };
    EXPECT_THAT(at({1.5f, -2, 10}), Looks(kGreen)) << "in front of the street's wall";
    // Aims at the upper part of the hidden cube's face, which passes just above the badge, so what
    // shows is Cover.
    EXPECT_THAT(at({-1.5f, -1.7f, 10}), Looks(kBlue)) << "a widget, over a nearer solid of the street";
    EXPECT_THAT(at({-1.5f, -2, 8}), Looks(kWhite)) << "in front of the widget behind it";
    EXPECT_THAT(at({0, 2, 20}), Looks(kRed));
}

class TwoQuads : public FlatPainter {
    static void Square(FlatCanvas& canvas, const FlatStyle& style, Vec3 center, float half, Color color) {
        const auto corner = [&](float x, float y) { return FlatVertex{center + Vec3(x, y, 0) * half, {}, color}; };
        canvas.DrawQuad(style, {corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, 1)});
    }
    void Paint(const Camera&, FlatCanvas& canvas) override {
        FlatStyle style;
        style.inWorld = true;
        Square(canvas, style, {0, 0, 10}, 3, {0, 1, 0, 1});
    }
    // The square reaches 300 from the origin but is clipped to 100, so (50, 50) is red and (150,
    // 50), though inside the square, stays untouched.
    void PaintOverlay(FlatCanvas& canvas) override {
        FlatStyle style;
        style.clip = Rect{0, 0, 100, 100};
        Square(canvas, style, {0, 0, 0}, 300, {1, 0, 0, 1});
    }
};

TEST_F(Drawing, FlatShapesMindDepthAndClipping) {
    // Has to exist before Show, which takes the picture.
    const TwoQuads painter;
    Show("{name: Post, position: [0, 0, 5], MeshRenderer: {mesh: cube}}");
    EXPECT_THAT(At({0, 0, 10}), Looks(kWhite));
    // At the post's depth this line of sight passes at y = 1, above the cube's top at 0.5, so the
    // green square behind it shows.
    EXPECT_THAT(At({0, 2, 10}), Looks(kGreen));
    EXPECT_THAT(AtScreen({50, 50}), Looks(kRed));
    EXPECT_THAT(AtScreen({150, 50}), Looks(kBlack));
}

// Shows a square in the world to one camera only.
class SquareFor : public FlatPainter {
public:
    explicit SquareFor(std::string camera) : camera(std::move(camera)) {}

private:
    void Paint(const Camera& viewer, FlatCanvas& canvas) override {
        // Each camera that draws asks the painter, so without this the square would appear in the
        // other camera's picture as well.
        if (viewer.Owner().Name() != camera) return;
        FlatStyle style;
        style.inWorld = true;
        const auto corner = [](float x, float y) { return FlatVertex{{x, y, 10}, {}, {0, 1, 0, 1}}; };
        canvas.DrawQuad(style, {corner(-3, -3), corner(3, -3), corner(3, 3), corner(-3, 3)});
    }

    std::string camera;
};

TEST_F(Drawing, ACameraHidesOnlyWhatItDrawsItself) {
    const SquareFor painter("Top");
    // The red quad is nearer than the painter's square at depth 10, but it belongs to the earlier
    // camera, whose depth the later one clears.
    Show(R"({name: Near, position: [0, -1, 5], MeshRenderer: {mesh: quad, color: "#ff0000"}},
            {name: Top, Camera: {order: 1, clear: depth, layers: [GUI], bend: false}})",
         "clear: color, layers: [Default]");
    EXPECT_THAT(At({0, -1, 5}), Looks(kGreen)) << "drawn later, and not behind the other camera's quad";

    sandbox["Eye"].Get<Blur>()->SetEnabled(true);
    Redraw();
    EXPECT_THAT(At({0, 0, 10}), Looks(kGreen)) << "sharp above the blur";
}

// Shows a rectangle of widgets to one camera, from the centre of its view out to `half` in each direction.
class Cover : public FlatPainter {
public:
    Cover(float half, bool opaque, Color color = {0, 0, 1, 1}) : half(half), opaque(opaque), color(color) {}

private:
    void Paint(const Camera& viewer, FlatCanvas& canvas) override {
        if (viewer.Owner().Name() != "Top") return;
        FlatStyle style;
        // Says that nothing behind the rectangle can show through. The colour doesn't decide it:
        // the default blue has full alpha in either case.
        style.opaque = opaque;
        const auto corner = [this](float x, float y) { return FlatVertex{{x * half, y * half, 5}, {}, color}; };
        canvas.DrawQuad(style, {corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, 1)});
    }

    float half;
    bool opaque;
    Color color;
};

TEST_F(Drawing, AScreenOfItsOwnLeavesWhatItHidesUndrawn) {
    struct Case {
        float half;
        bool opaque;
        int draws;
    };
    // Only a cover that is both opaque and as large as the screen saves the wall's draw. A blended
    // one of the same size, or an opaque one that leaves the corners free, needs both draws.
    for (const auto& [half, opaque, draws] : {Case{50, true, 1}, Case{50, false, 2}, Case{2, true, 2}}) {
        // Lives for one round only, so each capture has a single cover.
        const Cover painter(half, opaque);
        Show(R"({name: Wall, position: [0, 0, 5], scale: 30, MeshRenderer: {mesh: quad, color: "#ff0000"}},
                {name: Top, Camera: {order: 1, clear: depth, layers: [GUI], orthographic: true, bend: false}})",
             "clear: color, layers: [Default]");
        EXPECT_EQ(stats.draws, draws) << half << (opaque ? " opaque" : " blended");
        EXPECT_THAT(AtScreen({540, 960}), Looks(kBlue));
        EXPECT_THAT(AtScreen({20, 20}), Looks(half > 10 ? kBlue : kRed));
    }
}

TEST_F(Drawing, AShadeOverAllOfABlurIsLaidWithItsStretch) {
    const auto show = [this] {
        Show(R"({name: Wall, position: [50, 0, 5], scale: 100, MeshRenderer: {mesh: quad}},
                {name: Top, Camera: {order: 1, clear: depth, layers: [GUI], orthographic: true, bend: false}})",
             "clear: color, layers: [Default]");
        sandbox["Eye"].Get<Blur>()->SetEnabled(true);
        Redraw();
    };
    show();
    const FrameStats unshaded = stats;
    // Its being alive is the only difference between the two rounds, so equal draw counts mean
    // that the shade costs no draw of its own.
    const Cover shade(50, false, {0, 0, 1, 0.5f});
    show();
    EXPECT_EQ(stats.draws, unshaded.draws);
    // Half blue over white gives (128, 128, 255), and over black (0, 0, 128). Both points are far
    // from the wall's edge at x = 540, so the blur doesn't change them.
    EXPECT_THAT(AtScreen({1000, 960}), Looks(Pixel{128, 128, 255, 255}));
    EXPECT_THAT(AtScreen({80, 960}), Looks(Pixel{0, 0, 128, 255}));
}

TEST_F(Drawing, AWideWindowIsPillarBoxedAndEdgesCanBeSmoothed) {
    Show("{name: Slope, position: [0, 0, 5], rotation: [0, 0, 20], scale: 9, MeshRenderer: {mesh: quad}}");
    const Image wide = renderer.Capture({300, 192});
    // At a height of 192 the picture is 108 wide, which leaves (300 - 108) / 2 = 96 columns on
    // each side. It fills columns 96 to 203, so 95 and 204 are the nearest black ones.
    EXPECT_THAT(wide.At(95, 96), Looks(kBlack));
    EXPECT_THAT(wide.At(96, 96), Looks(kWhite));
    EXPECT_THAT(wide.At(204, 96), Looks(kBlack));

    // At a scale of 9 the quad fills the picture; at 1 its slanted edges come into view, and those
    // are what smoothing turns grey.
    sandbox["Slope"].SetLocalScale(Vec3(1));
    const auto hasGrey = [](FrameRenderer::Antialiasing antialiasing) {
        FrameRenderer other(antialiasing);
        other.WarmUp();
        return std::ranges::any_of(other.Capture(kSize).pixels, [](Pixel each) { return each.r % 255 != 0; });
    };
    EXPECT_TRUE(hasGrey(FrameRenderer::Antialiasing::On));
    EXPECT_FALSE(hasGrey(FrameRenderer::Antialiasing::Off));
}

TEST(FrameRenderer, OutlivesTheWorldItWasMadeIn) {
    const OffscreenContext context;
    std::optional<FrameRenderer> renderer;
    // Both rounds use the same file and material names with another colour, so a renderer that
    // kept the first world's texture by name would show red in the second.
    for (const Pixel color : {kRed, kGreen}) {
        test::Sandbox sandbox;
        sandbox.Write("paint.png", Image(2, 2, color).EncodePng());
        sandbox.Write("materials/test.yaml", "test_paint: {texture: paint.png}");
        sandbox.Load(R"([{name: Eye, Camera: {}},
                         {name: Wall, position: [0, 0, 2], MeshRenderer: {mesh: quad, material: test_paint}}])");
        // Made once, inside the first world. It is declared after the context and outside the
        // loop, so it survives both sandboxes and goes before the context does.
        if (!renderer) renderer.emplace();
        EXPECT_THAT(renderer->Capture(kSize).At(54, 96), Looks(color));
    }
}

// What dies in the middle of a frame, such as the textures of the screen that a new one replaces, leaves the driver
// before the next thing is given to it, so that the two never take the driver's memory at once.
TEST(AssetCache, LetsGoOfWhatIsGoneBeforeTakingMore) {
    const OffscreenContext context;
    gl::AssetCache assets;
    // The cache doesn't tell which driver objects it made, so their names are read back from what
    // it has just bound.
    const auto nameOf = [](GLenum binding) {
        GLint name = 0;
        glGetIntegerv(binding, &name);
        return static_cast<GLuint>(name);
    };
    const auto meshOf = [](float size) {
        auto mesh = std::make_shared<Mesh>();
        mesh->SetGeometry({{{{0, 0, 0}, {}, {}}, {{size, 0, 0}, {}, {}}, {{0, size, 0}, {}, {}}}, {0, 1, 2}});
        return mesh;
    };
    auto oldTexture = Texture::FromImage(Image(4, 4, kRed), false);
    auto oldMesh = meshOf(1);
    assets.Bind(*oldTexture, gl::AssetCache::Wrap::Clamp);
    const GLuint texture = nameOf(GL_TEXTURE_BINDING_2D);
    assets.Bind(*oldMesh);
    const GLuint buffer = nameOf(GL_ARRAY_BUFFER_BINDING);
    ASSERT_TRUE(glIsTexture(texture) && glIsBuffer(buffer));

    // Made while the old ones still exist, so that they can't end up at the same addresses and be
    // mistaken for them.
    const auto newTexture = Texture::FromImage(Image(4, 4, kGreen), false);
    const auto newMesh = meshOf(2);
    oldTexture.reset();
    oldMesh.reset();
    // Binding a texture alone must release the old mesh's buffer as well as the old texture; the
    // new mesh is never bound.
    assets.Bind(*newTexture, gl::AssetCache::Wrap::Clamp);
    EXPECT_FALSE(glIsTexture(texture));
    EXPECT_FALSE(glIsBuffer(buffer));
}

}  // namespace
}  // namespace engine
