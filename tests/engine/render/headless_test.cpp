// What the renderer's components do without a GL context.

#include <gmock/gmock.h>

#include "engine/core/resources.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "support/sandbox.h"

namespace engine {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(Image, SurvivesEncodingAndRefusesWhatIsTooLargeOrBroken) {
    Image image(30, 20, {200, 100, 50, 255});
    // PNG must give this odd pixel back exactly, alpha included. JPEG only gets a tolerance of 4,
    // checked at (25, 18), well outside the block this pixel could blur.
    image.At(3, 4) = {1, 2, 3, 4};
    const std::string png = image.EncodePng();
    const std::string jpeg = image.EncodeJpeg();
    EXPECT_EQ(Image::Decode(png).value().pixels, image.pixels);
    EXPECT_NEAR(Image::Decode(jpeg).value().At(25, 18).r, 200, 4);

    // The limit of 29 is one below the width of 30. Forty bytes hold the PNG's signature and
    // header (8 + 25) but no whole pixel data, so a good header alone must not yield an image.
    EXPECT_FALSE(Image::Decode(png, 29));
    EXPECT_FALSE(Image::Decode(jpeg, 29));
    EXPECT_FALSE(Image::Decode(png.substr(0, 40)));
    EXPECT_FALSE(Image::Decode(""));
}

TEST(Image, DrawsAnSvgAtAnyScale) {
    const test::Sandbox sandbox;
    // With stroke-width first, a search for the bare word would take 3 for the width. At scale 3
    // the red half ends at x = 15, so 14 is red and 16 is empty.
    sandbox.Write("dot.svg",
                  R"(<svg stroke-width="3" width="10" height="6"><rect width="5" height="6" fill="#f00"/></svg>)");
    EXPECT_EQ(LoadAsset<Texture>("dot.svg")->Width(), 10);
    const Image image = Image::Read("dot.svg", 3);
    EXPECT_EQ(image.height, 18);
    EXPECT_EQ(image.At(14, 9), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(image.At(16, 9).a, 0);
}

TEST(RenderData, FaultsAreNamedAtLoad) {
    test::Sandbox sandbox;
    sandbox.Write("junk.png", "junk");
    sandbox.Write("junk.glb", "junk");
    // Both faulty materials share a file, yet each case below must name its own culprit.
    sandbox.Write("materials/test.yaml", "test_junk: {texture: junk.png}\ntest_odd: {blend: screen}");
    for (const auto& [object, message] :
         std::map<std::string, std::string>{{"MeshRenderer: {material: test_junk}", "junk.png"},
                                            {"MeshRenderer: {material: test_odd}", "test.yaml:2"},
                                            {"MeshRenderer: {material: velvet}", "velvet"},
                                            {"MeshRenderer: {mesh: 'models/pickups/coin.glb#Edge'}", "Edge"},
                                            {"model: junk.glb", "junk.glb"},
                                            {"ParticleSystem: {duration: 0, loop: true}", "duration"}}) {
        EXPECT_THAT([&] { sandbox.Load("[{name: A, " + object + "}]"); }, ThrowsMessage<DataError>(HasSubstr(message)));
    }
}

TEST(Texture, IsKeptPlainWhereTheDataListsItOrItsFolder) {
    {
        test::Sandbox sandbox;
        // The path of fxtra.png begins like the listed folder except for the slash, so comparing
        // without the slash would wrongly include it.
        sandbox.Write("textures/plain.yaml", "[textures/fx/, textures/road.png]");
        for (const std::string path : {"fx/spark.png", "fxtra.png", "road.png", "wall.png"}) {
            sandbox.Write("textures/" + path, Image(4, 4).EncodePng());
        }
        EXPECT_FALSE(LoadAsset<Texture>("textures/fx/spark.png")->MayBeCompressed());
        EXPECT_TRUE(LoadAsset<Texture>("textures/fxtra.png")->MayBeCompressed());
        EXPECT_FALSE(LoadAsset<Texture>("textures/road.png")->MayBeCompressed());
        EXPECT_TRUE(LoadAsset<Texture>("textures/wall.png")->MayBeCompressed());
        EXPECT_FALSE(Texture::FromImage(Image(4, 4))->MayBeCompressed());
    }
    test::Sandbox misspelt;
    misspelt.Write("textures/plain.yaml", "- textures/rood.png");
    // The texture asked for is not the one misspelt: a listed path that doesn't exist fails the
    // load of another texture too.
    EXPECT_THAT([] { Texture::Load("textures/effects/spark.png"); },
                ThrowsMessage<DataError>(AllOf(HasSubstr("plain.yaml:1"), HasSubstr("rood.png"))));
}

TEST(Model, BecomesChildrenInOurOwnSpace) {
    test::Sandbox sandbox;
    sandbox.Load("[{name: Car, layer: Player, model: models/vehicles/muscle.glb}]");
    const Object& wheel = sandbox["Car/WheelFL"];
    // Forward is +z and right is +x, so a front left wheel has negative x and positive z. glTF is
    // right-handed, and an axis left unmirrored would show here.
    EXPECT_LT(wheel.Position().x, 0);
    EXPECT_GT(wheel.Position().z, 0);
    EXPECT_EQ(wheel.Layer(), LayerNamed("Player"));
    EXPECT_EQ(sandbox["Car/Shadow"].Get<Renderer>()->SharedMaterial(), LoadAsset<Material>("shadow"));
}

TEST(Camera, ConvertsWithinAViewportThatIsClippedToTheScreen) {
    test::Sandbox sandbox;
    sandbox.Load(R"([{name: Eye, position: [1, 2, 3], rotation: [0, 90, 0], scale: 7,
                      Camera: {fieldOfView: 90, viewport: [0, 0.5, 1, 1]}}])");
    const Camera& camera = *sandbox["Eye"].Get<Camera>();
    // The viewport starts halfway up and asks for a full height, so only the upper 960 of 1920
    // rows remain.
    EXPECT_EQ(camera.PixelRect(), (Rect{0, 960, 1080, 960}));

    // Seen from the eye, which looks along +x, the point is 10 ahead, 5 up and 5 to the right.
    // Half the view at that depth is 10 high and 11.25 wide (1080 / 960), giving x = 540 + 540 * 5
    // / 11.25 = 780 and y = 1440 + 480 * 5 / 10 = 1680. The object's scale of 7 must not enter
    // into it.
    const Vec3 point(11, 7, -2);
    const Vec3 onScreen = camera.WorldToScreen(point);
    EXPECT_LT(glm::distance(onScreen, Vec3(780, 1680, 10)), 0.01f);
    EXPECT_LT(glm::distance(camera.ScreenToWorld(onScreen), point), 0.001f);
    EXPECT_GT(glm::dot(camera.ScreenRay(Vec2(onScreen)).direction, Normalized({10, 5, -5})), 0.9999f);
}

struct Watcher : VisibilityListener {
    void OnBecameInvisible() override { ++calls; }

    int calls = 0;
};

TEST(VisibilityListener, HearsOfLeavingTheViewButNotOfDeactivation) {
    test::Sandbox sandbox;
    sandbox.Load("[{name: Eye, Camera: {}}, {name: Box, children: [{name: Shape, MeshRenderer: {mesh: cube}}]}]");
    Object& box = sandbox["Box"];
    // The listener sits on the parent and the renderer on its child, so the news has to travel up.
    const Watcher& watcher = box.Add<Watcher>();
    const auto moveTo = [&](float z) {
        box.SetPosition({0, 0, z});
        sandbox.Frames(2);
        return watcher.calls;
    };
    EXPECT_EQ(moveTo(-5), 0);
    EXPECT_EQ(moveTo(5), 0);
    EXPECT_EQ(moveTo(-5), 1);

    // Switching off and on forgets that the box was seen. No frame shows it again before it moves
    // behind the camera, so there is no leaving to report.
    moveTo(5);
    box.SetActive(false);
    box.SetActive(true);
    EXPECT_EQ(moveTo(-5), 1);
}

TEST(ParticleSystem, BurstsOnceFallsAndStartsAfreshWhenActivatedAgain) {
    test::Sandbox sandbox;
    sandbox.Load(
        "[{name: Puff, ParticleSystem: {duration: 0.1, bursts: [{count: 7}], lifetime: 1.5, gravity: 10, size: 0}}]");
    const ParticleSystem& puff = *sandbox["Puff"].Get<ParticleSystem>();
    // The first frame only starts the system, so 61 frames are one second of fall: 10 / 2 * 1 = 5.
    // Adding up speed first, frame by frame, would give 5.08 and miss the tolerance. Size 0 keeps
    // the bounds on the particles themselves.
    sandbox.Frames(61);
    EXPECT_EQ(puff.ParticleCount(), 7);
    EXPECT_NEAR(puff.WorldBounds().min.y, -5, 0.01f);
    // Now 91 / 60 = 1.52 seconds have passed, just over the lifetime of 1.5.
    sandbox.Frames(31);
    EXPECT_FALSE(puff.IsPlaying());

    sandbox["Puff"].SetActive(false);
    sandbox["Puff"].SetActive(true);
    sandbox.Frames();
    EXPECT_EQ(puff.ParticleCount(), 7);
}

TEST(ParticleSystem, PausesWithItsChildrenAndBurnsOutWithoutEmission) {
    test::Sandbox sandbox;
    sandbox.Load(R"([{name: Fire, ParticleSystem: {}, children: [
                        {name: Smoke, ParticleSystem: {loop: true, duration: 0.3, rate: 20, space: world, size: 0}}]}])");
    ParticleSystem& fire = *sandbox["Fire"].Get<ParticleSystem>();
    ParticleSystem& smoke = *sandbox["Fire/Smoke"].Get<ParticleSystem>();
    // Half a second at 20 a second makes 10 particles, across a loop that restarts at 0.3 without
    // losing any.
    sandbox.Frames(31);
    fire.Pause();
    sandbox.Frames(100);
    EXPECT_EQ(smoke.ParticleCount(), 10);

    fire.Play();
    sandbox.Frames(100);
    EXPECT_NEAR(smoke.ParticleCount(), 20, 1);
    // No frame runs after the move: particles in world space stay put at once, where local ones
    // would follow their object.
    sandbox["Fire"].SetPosition({0, 0, 50});
    EXPECT_EQ(smoke.WorldBounds().min.z, 0);

    smoke.emission = false;
    sandbox.Frames(61);
    EXPECT_EQ(smoke.ParticleCount(), 0);
}

}  // namespace
}  // namespace engine
