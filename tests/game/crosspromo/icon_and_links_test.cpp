/*
 * Checks the icon that shows one promotion at a time, and the functions that open a promoted
 * game's link and report it. Openings and analytics events both land in the fixture's trace, which
 * the tests compare as text and in order. The icon tests need a Launch, then a scene holding the
 * icon, then a Settle for its fetch; the link tests call the functions directly after a Launch.
 */
#include "engine/widgets/sprite.h"
#include "game/crosspromo/cross_promotions_external.h"
#include "game/crosspromo/icon_promotions_view_controller.h"
#include "promotion_fixture.h"

namespace game {
namespace {

namespace External = Vantor::CrossPromotionsExternal;
using testing::ElementsAre;
using PromotionIcon = test::PromotionTest;
using PromotionLinks = test::PromotionTest;

// The instance is not checked for null, so a scene with the icon must be loaded first.
IconPromotionsViewController& Icon() {
    return *IconPromotionsViewController::Instance();
}

TEST_F(PromotionIcon, StaysHiddenUntilThereAreTitlesThenGoesRoundThem) {
    const std::string scene = "- {name: Icon, template: promotions/icon}";
    Launch();
    LoadScene(scene);
    Settle();
    // With no titles there is nothing to change to or open, and both calls must cope with that.
    IconPromotionsViewController::ChangeCrossPromotion();
    Icon().OnClick();
    EXPECT_FALSE(Icon().IsCrossPromotionEnabled());

    ServeTitles("abc");
    LoadScene(scene);
    Settle();
    ASSERT_TRUE(Icon().IsCrossPromotionEnabled());
    // Four steps through three titles, so the last one shows the way back to a. The place in the
    // report counts from 1.
    for (const auto& [title, place] :
         {std::pair<std::string, std::string>{"a", "1"}, {"b", "2"}, {"c", "3"}, {"a", "1"}}) {
        Icon().OnClick();
        EXPECT_THAT(TakeTrace(), ElementsAre("open https://games.example/" + title,
                                             "analytics CrossPromotion_Icon|" + title + "|Icon " + place));
        const auto before = Icon().iconCrossPromotion->texture;
        Seconds(4);
        // All titles are served the same picture, so this compares texture objects, not what is
        // drawn on them.
        EXPECT_NE(Icon().iconCrossPromotion->texture, before);
    }

    LoadScene("- {name: Icon, template: promotions/icon, with: {tag: Unknown}}");
    Settle();
    EXPECT_TRUE(Icon().IsCrossPromotionEnabled()) << "a later view shares the list, whatever its own answer";
    Icon().OnClick();
    // The loop clicked a last and then let 4 seconds pass, which moved the list on to b; the new
    // view carries on from there.
    EXPECT_EQ(TakeTrace().at(0), "open https://games.example/b");
}

TEST_F(PromotionLinks, OpenOnlyWhenTheyAreHttpHttpsOrMarket) {
    Launch();
    const std::pair<const char*, int> cases[] = {
        {"http://a.example", 2}, {"HTTPS://a.example", 2},  {"market://details?id=a", 2}, {"file:///etc/passwd", 0},
        {"ssh://a.example", 0},  {"mailto:a@a.example", 0}, {"javascript:http://a", 0},   {"httpx://a.example", 0},
        {"--help", 0},           {"1000000001", 0}};
    for (const auto& [url, openings] : cases) {
        bool wasToldBack = false;
        External::OpenCarouselPromotionGame("a", 1, url, [&] { wasToldBack = true; });
        External::OpenIconPromotionGame("a", 1, url);
        EXPECT_THAT(TakeTrace(), testing::Contains(testing::StartsWith("open ")).Times(openings)) << url;
        // The callback comes even when the link was refused.
        EXPECT_TRUE(wasToldBack);
    }
}

TEST_F(PromotionLinks, AnOpeningAtTheStartIsReportedApart) {
    Launch();
    // The flag is remembered until the close, which is reported under the _Auto name; the opening
    // itself adds nothing to the trace.
    External::OpenCarousel(true);
    External::CloseCarousel();
    EXPECT_THAT(TakeTrace(), ElementsAre("analytics CrossPromotion_Carousel_Auto|Close|"));
}

}  // namespace
}  // namespace game
