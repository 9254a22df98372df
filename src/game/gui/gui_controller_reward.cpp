/*
 * Shows a prize on the reward panel, either out of a box that the player taps open or at once for
 * a finished mission. A tap starts the box, and UpdateBoxScreen, which has to be called over and
 * over, then brings on the sounds, the prize and the text for closing as their times come. Flags
 * record which steps are behind, and boxOpenTime is the moment they are all timed from. Mission
 * rewards start with the flags already set, so those steps are skipped. Present turns an item and
 * an amount into what is shown and logged, for boxes and collect missions alike.
 */
#include <fmt/format.h>

#include "engine/animation/animator.h"
#include "engine/animation/clip_animation.h"
#include "engine/scene/fields.h"
#include "engine/text/localization.h"
#include "engine/widgets/label.h"
#include "game/foundation/purchases_manager.h"
#include "game/gui/gui_controller.h"
#include "game/gui/screen_tools.h"
#include "game/services/bridge.h"
#include "game/shop/collect_mission.h"
#include "game/shop/daily_mission.h"
#include "game/shop/shop_character.h"

namespace game {
namespace {

using BoxItem = ShopCharacter::BoxItem;

// How a prize is presented and reported.
struct Prize {
    // Switched on by the caller when the prize is to be seen. For a car or a skin this is the
    // holder that the model was put under.
    Object* stage;
    std::string text;
    std::string eventLabel;
};

std::string Counted(int amount, std::string_view term) {
    return fmt::format("{} {}", amount, Translate(term));
}

// Uses the catalogue entry's own model, which may have been placed elsewhere before. It is
// attached first, because position, rotation and scale are relative to the new parent, and it
// takes the holder's layer so that it is drawn along with the holder.
Prize PresentEntry(Purchases::PurchaseInfo& entry, Object& holder, Vec3 scale, std::string_view term,
                   std::string_view eventPrefix) {
    Object& model = *entry.ShopInfo().Model();
    model.AttachTo(&holder);
    model.SetLocalPosition(Vec3(0));
    model.SetLocalRotation(kNoRotation);
    model.SetLocalScale(scale);
    model.SetLayerRecursively(holder.Layer());
    model.SetActive(true);
    return {&holder, Translate(term), fmt::format("{}{}", eventPrefix, entry.Id())};
}

// The amount is a count for most items, but for a car or a skin it is an index into the catalogue,
// checked by at(). So 250 coins are logged as "Coins_250", while a car is logged by its entry's
// id. A superpack gets extra words in front of its text but keeps the event label of plain coins
// or bills.
Prize Present(const GUIController& gui, BoxItem item, int amount) {
    const auto goods = [amount](Object* stage, std::string_view term, std::string_view eventPrefix) {
        return Prize{stage, Counted(amount, term), fmt::format("{}{}", eventPrefix, amount)};
    };
    const auto superpack = [](Prize prize) {
        prize.text = fmt::format("{} {}", Translate("TEXTOS/TEXTO_118"), prize.text);
        return prize;
    };
    Purchases::PurchasesManager& catalogue = *Purchases::PurchasesManager::Instance();
    switch (item) {
        case BoxItem::Impulse: return goods(gui.boxImpulse, "TEXTOS/TEXTO_54", "Item_SpeedBoost_");
        case BoxItem::Shield:
            return goods(gui.boxShield, amount == 1 ? "TEXTOS/TEXTO_56" : "TEXTOS/TEXTO_57", "Item_Shield_");
        case BoxItem::FullMultiply: return goods(gui.boxFullMultiply, "TEXTOS/TEXTO_58", "Item_Multiplier_");
        case BoxItem::Bill: return goods(gui.boxBill, amount == 1 ? "TEXTOS/TEXTO_60" : "TEXTOS/TEXTO_61", "Bucks_");
        case BoxItem::Superpack_Coins: return superpack(goods(gui.boxPackCoin, "TEXTOS/TEXTO_59", "Coins_"));
        case BoxItem::Superpack_Bills: return superpack(goods(gui.boxPackBill, "TEXTOS/TEXTO_61", "Bucks_"));
        case BoxItem::Car: {
            Purchases::VehicleData& vehicle = catalogue.Vehicles().at(amount);
            return PresentEntry(vehicle, *gui.vehicleTransformInPanelReward, vehicle.ShopInfo().OriginalScale(),
                                "TEXTOS/TEXTO_116", "Car_");
        }
        case BoxItem::Skin:
            return PresentEntry(catalogue.Characters().at(amount), *gui.characterTransformInPanelReward, Vec3(1),
                                "TEXTOS/TEXTO_117", "Skin_");
        // Coins leave the switch and use the return below, which also gives a result for a value
        // that no case names.
        case BoxItem::Coin: break;
    }
    return goods(gui.boxCoin, "TEXTOS/TEXTO_59", "Coins_");
}

BoxItem ItemOf(CollectMission::RewardType reward) {
    switch (reward) {
        case CollectMission::RewardType::Impulse: return BoxItem::Impulse;
        case CollectMission::RewardType::Shield: return BoxItem::Shield;
        case CollectMission::RewardType::Bill: return BoxItem::Bill;
        case CollectMission::RewardType::Coin: break;
    }
    return BoxItem::Coin;
}

void ShowText(Label& label, std::string text) {
    label.SetText(std::move(text));
    Show(label, true);
}

}  // namespace

void GUIController::DescribeReward(Fields& fields) {
    FIELD(textBoxItem);
    FIELD(textBoxOpen);
    FIELD(textBoxClose);
    FIELD(textRewardClItem);
    FIELD(textRewardClDesc);
    FIELD(textRewardClNum);
    FIELD(box);
    FIELD(boxInfoButton);
    FIELD(boxParticles);
    FIELD(boxInParticles);
    FIELD(boxItemBack);
    FIELD(boxItemBack2);
    FIELD(boxImpulse);
    FIELD(boxShield);
    FIELD(boxFullMultiply);
    FIELD(boxCoin);
    FIELD(boxBill);
    FIELD(boxPackCoin);
    FIELD(boxPackBill);
    FIELD(vehicleTransformInPanelReward);
    FIELD(characterTransformInPanelReward);
    HANDLER(OnPlayerTapsBoxRewardPanel);
}

void GUIController::OpenPanelReward(RewardType type, std::optional<ShopCharacter::BoxItemInfo> granted) {
    // A prize settled beforehand is kept until the box opens; without one, CheckGiveItems draws it
    // from the shop. Assigned on each call, so one left over from an earlier panel can't turn up
    // in this one.
    boxPrize = granted;
    // The reward takes the place of the box on the buying screen, and ClosePanelRewardBox puts it
    // back.
    if (IsPanelBuyBox()) box3D->SetActive(false);
    panelReward->SetActive(true);
    boxInfoButton->SetActive(false);
    Vantor::Bridge::logScreenGoogleAnalytics("Reward");
    switch (type) {
        case RewardType::Box: OpenPanelRewardBox(); break;
        case RewardType::Collect: OpenPanelRewardCL(); break;
        case RewardType::DailyMission: OpenPanelRewardDM(); break;
    }
}

// A box starts with its whole timeline ahead; a reward that has been paid starts at the end of it.
void GUIController::ResetRewardStage(bool paid) {
    cameraItemBox->SetActive(true);
    // False leaves each step waiting for its turn. True makes the checks in UpdateBoxScreen pass
    // over the sounds, the animation and the handing out, so a reward that was paid elsewhere
    // isn't given again here.
    boxOpened = boxEnded = boxItemsGiven = boxOpenSoundDone = boxOpenSoundItemDone = paid;
    boxOpenTime = GameTime();

    for (Label* text : {textBoxOpen, textBoxClose, textBoxItem, textRewardClItem, textRewardClDesc, textRewardClNum}) {
        Show(*text, false);
    }
    for (Object* glory : {boxParticles, boxItemBack, boxItemBack2}) glory->SetActive(paid);
    for (Object* hidden :
         {box, boxInParticles, boxImpulse, boxShield, boxFullMultiply, boxCoin, boxBill, boxPackCoin, boxPackBill}) {
        hidden->SetActive(false);
    }
    Purchases::PurchasesManager& catalogue = *Purchases::PurchasesManager::Instance();
    // A car or skin won earlier may still hang under its holder and would show up beside the new
    // prize. Models that were never created are left uncreated.
    for (auto& vehicle : catalogue.Vehicles()) vehicle.ShopInfo().DisableModelIfInstantiated();
    for (auto& character : catalogue.Characters()) character.ShopInfo().DisableModelIfInstantiated();
}

// Shows the box, with its lid back on.
void GUIController::ResetBox() {
    box->SetActive(true);
    ClipAnimation& animation = *box->Get<ClipAnimation>();
    // Puts the first frame of "Open" on the model: the clip is sampled while it plays, then
    // stopped before it can move on. Starting "Idle" directly could leave the lid as the last
    // opening left it.
    animation.Rewind("Open");
    animation.Play("Open");
    animation.Sample();
    animation.Stop();
    animation.Play("Idle");
}

void GUIController::OpenPanelRewardBox() {
    ResetRewardStage(false);
    ShowText(*textBoxOpen, Translate("TEXTOS/TEXTO_62"));
    Slide(textBoxOpen->Owner());
    boxInfoButton->SetActive(true);
    ResetBox();
}

void GUIController::OpenPanelRewardCL() {
    ResetRewardStage(true);
    const CollectMission& collect = *CollectMission::Instance();
    // Describes the reward without granting it; nothing in this method changes the player's goods.
    const Prize prize = Present(*this, ItemOf(collect.GetReward().item), collect.GetReward().amount);
    prize.stage->SetActive(true);
    ShowText(*textRewardClItem, prize.text);
    ShowText(*textRewardClDesc, Translate("TEXTOS/TEXTO_115"));
    ShowText(*textRewardClNum, ProgressText(collect.GetCurrentAmount(), collect.GetMissionAmount()));
}

void GUIController::OpenPanelRewardDM() {
    ResetRewardStage(true);
    ShowText(*textBoxClose, Translate("TEXTOS/TEXTO_114"));
    const DailyMission::Reward reward = DailyMission::Instance()->GetReward();
    // A box has no picture or amount of its own here, so just the closing text is shown. Of the
    // other rewards, whatever isn't bills is presented as coins.
    if (reward.item == DailyMission::RewardType::Box) return;
    const bool isBills = reward.item == DailyMission::RewardType::Bill;
    (isBills ? boxBill : boxCoin)->SetActive(true);
    ShowText(*textBoxItem, Counted(reward.amount, isBills ? "TEXTOS/TEXTO_61" : "TEXTOS/TEXTO_59"));
}

// The tap that opens a box can't close the panel as well, since its prize hasn't been given at
// that point. A later tap closes it once the prize is out and the closing text is enabled.
void GUIController::OnPlayerTapsBoxRewardPanel() {
    CheckOpenBoxAnim();
    if (boxItemsGiven && textBoxClose->IsEnabled()) ClosePanelRewardBox();
}

void GUIController::CheckOpenBoxAnim() {
    // Further taps end here, so the animation and its times can't be started over.
    if (!cameraItemBox->IsActive() || boxOpened) return;
    boxInfoButton->SetActive(false);
    Show(*textBoxOpen, false);
    for (Object* glory : {boxItemBack, boxItemBack2, boxInParticles}) glory->SetActive(true);
    box->Get<ClipAnimation>()->CrossFade("Open");
    // Replaces the time at which the panel opened, so however long the player waits before
    // tapping, the sounds and the prize keep their distance from the tap.
    boxOpenTime = GameTime();
    boxOpened = true;
}

void GUIController::UpdateBoxScreen() {
    CheckBoxAnimationEnded();
    CheckGiveItems();
    CheckCloseBoxScreen();
}

void GUIController::CheckBoxAnimationEnded() {
    if (!cameraItemBox->IsActive() || !boxOpened) return;
    // The box goes away when its opening clip has run out. The flag is tested first, so the
    // animation isn't asked again after that, nor at all for a mission reward, which has no box on
    // show.
    if (!boxEnded && !box->Get<ClipAnimation>()->IsPlaying()) {
        box->SetActive(false);
        ShowText(*textBoxClose, Translate("TEXTOS/TEXTO_63"));
        Show(*textBoxItem, true);
        boxEnded = true;
    }
    const float elapsed = GameTime() - boxOpenTime;
    // One call plays one sound at most: if a long frame passes both times, the second sound comes
    // with the next call.
    if (!boxOpenSoundDone && elapsed > boxOpenWaitSound) {
        boxOpenSoundDone = true;
        PlaySound("BoxOpen");
    } else if (!boxOpenSoundItemDone && elapsed > boxOpenWaitSoundItem) {
        boxOpenSoundItemDone = true;
        PlaySound("BoxReward");
    }
}

void GUIController::CheckGiveItems() {
    if (!cameraItemBox->IsActive() || !boxOpened || boxItemsGiven) return;
    if (GameTime() - boxOpenTime <= boxOpenWaitItem) return;
    const ShopCharacter::BoxItemInfo won =
        boxPrize ? *std::exchange(boxPrize, {}) : ShopCharacter::Instance()->UseBox();
    const Prize prize = Present(*this, won.item, won.amount);
    prize.stage->SetActive(true);
    prize.stage->Get<Animator>()->Play("Start");
    textBoxItem->SetText(prize.text);
    boxParticles->SetActive(true);
    boxItemsGiven = true;
    // The panel that is still open tells where the box came from. The shop is asked first, then
    // the main menu, and anything else counts as a run.
    const char* origin = IsPanelShop() ? "Buy" : IsPanelIni() ? "Video" : "Ingame";
    Vantor::Bridge::logEventGoogleAnalytics("Safe", origin, prize.eventLabel);
}

void GUIController::CheckCloseBoxScreen() {
    // Closes the panel without a tap once boxEndWait has passed. It counts from the tap for a box
    // and from the opening of the panel for a mission reward.
    if (boxItemsGiven && textBoxClose->IsEnabled() && GameTime() - boxOpenTime > boxEndWait) ClosePanelRewardBox();
}

void GUIController::ClosePanelRewardBox() {
    panelReward->SetActive(false);
    panelBuyBoxInfo->SetActive(false);
    ReturnWorldCamera();
    cameraItemBox->SetActive(false);
    // With these cleared, the checks in UpdateBoxScreen do nothing until the next reward is
    // opened.
    boxOpened = boxEnded = boxItemsGiven = false;
    if (IsPanelBuyBox()) box3D->SetActive(true);
    // Raised last, so listeners find the panel closed and the flags cleared, and what they open in
    // turn isn't undone here.
    OnPlayerOpenedBox.Raise();
}

}  // namespace game
