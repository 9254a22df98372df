/*
 * Fills the slots of a circular carousel with display models and shows the name, price and buttons
 * of the entry in the middle. The base class does the shared work and asks its two subclasses for
 * the entries and the player's choice. Slots are numbered by IndexInShop and the rest by place in
 * the catalogue, so CatalogueIndexOf and SelectedElementIndex translate between the two. When the
 * middle changes, a subclass remembers the entry and calls ShowEntry; its buy and select handlers
 * later act on that remembered entry.
 */
#include "game/shop/shop_item_selectors.h"

#include "engine/animation/animator.h"
#include "engine/core/random.h"
#include "engine/scene/fields.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "game/foundation/game_data.h"

namespace game {

using Purchases::PurchaseInfo;

namespace {

constexpr int kButtonMargin = 30;

Purchases::PurchasesManager& Catalogue() {
    return *Purchases::PurchasesManager::Instance();
}

// The pointers lead to the catalogue's own entries, not to copies, and hold as long as that vector
// doesn't move its elements. The list is built anew on each call.
template <class Entry>
std::vector<PurchaseInfo*> PointersTo(std::vector<Entry>& entries) {
    std::vector<PurchaseInfo*> pointers;
    for (Entry& entry : entries) pointers.push_back(&entry);
    return pointers;
}

void EmptySlot(Object& slot) {
    // Loops over a copy of the list, because detaching a child changes the slot's own.
    for (Object* child : std::vector(slot.Children())) {
        if (child->Name() == "Pedestal") continue;
        child->SetActive(false);
        // Detached, not destroyed: ShopInfo keeps the model and hands out the same one the next
        // time.
        child->AttachTo(nullptr);
    }
}

void anchorItemModelToScrollElement(Object& slot, Object& model, Vec3 originalScale, Vec3 originalRotation) {
    model.AttachTo(&slot);
    // Position, scale and rotation are local, so they are set once the slot is the parent.
    model.SetLocalPosition(Vec3(0));
    model.SetLocalScale(originalScale);
    model.SetLocalEulerAngles(originalRotation);
    model.SetActive(true);
}

// From a random point, so that the figures don't move in step.
void PlayShopPose(const CircularScrollElement& slot) {
    if (Animator* animator = slot.Owner().GetInChildren<Animator>()) animator->Play("Shop", RandomValue());
}

}  // namespace

void ShopItemSelectorOnCircularScroll::OnEnable() {
    // Refreshes the price texts that ShowEntry later reads.
    for (PurchaseInfo* entry : Entries()) entry->SetPriceText();
    setLeftAnchorsOfButtons(0, kButtonMargin);
}

void ShopItemSelectorOnCircularScroll::setLeftAnchorsOfButtons(float relativeAnchor, int absoluteAnchor) {
    Widget* buyButton = buyButtonReferences.ButtonSpriteComponent();
    for (Widget* widget : {buyButton, selectItemButton.Get(), itemSelectedWidget.Get()}) {
        if (widget) widget->leftAnchor.Set(relativeAnchor, absoluteAnchor);
    }
}

// The way back from catalogue to carousel. If the entries have IndexInShop 2, 0 and 1, a choice of
// 0 gives 2.
int ShopItemSelectorOnCircularScroll::SelectedElementIndex() const {
    return Entries()[ChosenIndex()]->ShopInfo().IndexInShop;
}

// With IndexInShop 2, 0 and 1 in catalogue order, the slot with index 0 gives 1. If no entry
// stands there the result is the number of entries, at which the callers' at() throws.
int ShopItemSelectorOnCircularScroll::CatalogueIndexOf(const CircularScrollElement& slot) const {
    const std::vector<PurchaseInfo*> entries = Entries();
    const auto standsThere = [&slot](const PurchaseInfo* entry) { return entry->ShopInfo().IndexInShop == slot.Index; };
    return static_cast<int>(std::ranges::find_if(entries, standsThere) - entries.begin());
}

void ShopItemSelectorOnCircularScroll::OnElementChangedIndex(CircularScrollElement& element) {
    ShopInfo& info = Entries().at(CatalogueIndexOf(element))->ShopInfo();
    // Must come before the scale and rotation are read, since ShopInfo takes them from the
    // template when it makes the model.
    Object& model = *info.Model();
    // Comes before the anchoring, which would otherwise be undone: the slot may already hold this
    // very model.
    EmptySlot(element.Owner());
    anchorItemModelToScrollElement(element.Owner(), model, info.OriginalScale(), info.OriginalRotation());
}

void ShopItemSelectorOnCircularScroll::ShowEntry(int catalogueIndex) {
    const PurchaseInfo& entry = *Entries().at(catalogueIndex);
    itemName->SetText(entry.Name());
    // The mark for new items goes away once the entry is unlocked.
    newItemSprite->SetActive(!entry.IsUnlocked() && entry.ShopInfo().IsNew);
    if (entry.IsUnlocked()) {
        onItemUnlocked(catalogueIndex == ChosenIndex());
        return;
    }
    selectItemButton->Owner().SetActive(false);
    itemSelectedWidget->Owner().SetActive(false);
    buyButtonReferences.SetPrice(entry.Currency(), entry.PriceText());
}

// For an unlocked entry either the select button or the selected mark is shown, and the buy button
// is hidden.
void ShopItemSelectorOnCircularScroll::onItemUnlocked(bool isSelected) {
    buyButtonReferences.HideButton();
    selectItemButton->Owner().SetActive(!isSelected);
    itemSelectedWidget->Owner().SetActive(isSelected);
}

// Changes the widgets alone; the callers go on to BuyFocused.
void ShopItemSelectorOnCircularScroll::selectItem() {
    onItemUnlocked(true);
}

void ShopItemSelectorOnCircularScroll::Describe(Fields& fields) {
    FIELD(itemSelectedWidget);
    FIELD(selectItemButton);
    FIELD(buyButtonReferences);
    FIELD(itemName);
    FIELD(newItemSprite);
}

REGISTER_COMPONENT(VehicleSelectorOnCircularScroll);

std::vector<PurchaseInfo*> VehicleSelectorOnCircularScroll::Entries() const {
    return PointersTo(Catalogue().Vehicles());
}

int VehicleSelectorOnCircularScroll::ChosenIndex() const {
    return GameData::LoadSelectPlayer();
}

void VehicleSelectorOnCircularScroll::OnSelectedElementChanged(CircularScrollElement& selectedElement) {
    const int index = CatalogueIndexOf(selectedElement);
    // Set before the event is raised, so that a listener that asks SelectedVehicle() gets the new
    // vehicle.
    selectedVehicle = &Catalogue().Vehicles().at(index);
    ShowEntry(index);
    OnVehicleSelected.Raise(selectedVehicle);
}

void VehicleSelectorOnCircularScroll::BuyVehicle() {
    // Removing first keeps a single subscription however often the button is pressed. It is made
    // before the purchase, so that an unlock raised during it is heard.
    Catalogue().OnVehicleUnlocked.RemoveAll(this);
    Catalogue().OnVehicleUnlocked.Add(this, &VehicleSelectorOnCircularScroll::OnUnlocked);
    BuyFocused();
}

void VehicleSelectorOnCircularScroll::SelectVehicle() {
    selectItem();
    BuyFocused();
}

// Serves both buying and selecting, so BuyCar also gets vehicles that are already unlocked. A
// vehicle must have come to the middle first, as selectedVehicle starts as null.
void VehicleSelectorOnCircularScroll::BuyFocused() const {
    ShopCharacter::Instance()->BuyCar(Catalogue().GetVehicleIndex(selectedVehicle->Id()));
}

void VehicleSelectorOnCircularScroll::Describe(Fields& fields) {
    ShopItemSelectorOnCircularScroll::Describe(fields);
    HANDLER(BuyVehicle);
    HANDLER(SelectVehicle);
}

REGISTER_COMPONENT(SkinSelectorOnCircularScroll);

void SkinSelectorOnCircularScroll::OnEnable() {
    characterSpotLight->SetActive(true);
    ShopItemSelectorOnCircularScroll::OnEnable();
}

void SkinSelectorOnCircularScroll::OnDisable() {
    if (characterSpotLight) characterSpotLight->SetActive(false);
}

std::vector<PurchaseInfo*> SkinSelectorOnCircularScroll::Entries() const {
    return PointersTo(Catalogue().Characters());
}

int SkinSelectorOnCircularScroll::ChosenIndex() const {
    return GameData::LoadSelectSkin();
}

void SkinSelectorOnCircularScroll::OnSelectedElementChanged(CircularScrollElement& selectedElement) {
    const int index = CatalogueIndexOf(selectedElement);
    selectedCharacter = &Catalogue().Characters().at(index);
    ShowEntry(index);
}

void SkinSelectorOnCircularScroll::OnElementChangedIndex(CircularScrollElement& element) {
    // Has to run first: the pose is played on an Animator found among the slot's children, and
    // this call puts the model there.
    ShopItemSelectorOnCircularScroll::OnElementChangedIndex(element);
    PlayShopPose(element);
}

void SkinSelectorOnCircularScroll::InitStartingElements(const ScrollElements& elements) {
    for (const CircularScrollElement* slot : elements) PlayShopPose(*slot);
}

void SkinSelectorOnCircularScroll::BuyCharacter() {
    Catalogue().OnCharacterUnlocked.RemoveAll(this);
    Catalogue().OnCharacterUnlocked.Add(this, &SkinSelectorOnCircularScroll::OnUnlocked);
    BuyFocused();
}

void SkinSelectorOnCircularScroll::OnUnlocked() {
    onItemUnlocked(true);
    // One unlock is enough. Later ones leave these buttons alone until BuyCharacter subscribes
    // again.
    Catalogue().OnCharacterUnlocked.RemoveAll(this);
}

void SkinSelectorOnCircularScroll::SelectCharacter() {
    selectItem();
    BuyFocused();
}

void SkinSelectorOnCircularScroll::BuyFocused() const {
    ShopCharacter::Instance()->BuySkin(Catalogue().GetCharacterIndex(selectedCharacter->Id()));
}

void SkinSelectorOnCircularScroll::Describe(Fields& fields) {
    ShopItemSelectorOnCircularScroll::Describe(fields);
    FIELD(characterSpotLight);
    HANDLER(BuyCharacter);
    HANDLER(SelectCharacter);
}

REGISTER_COMPONENT(HideWhileShown);

void HideWhileShown::OnEnable() {
    target->SetActive(false);
}

void HideWhileShown::OnDisable() {
    // Shows the target again whatever its state was before OnEnable hid it.
    if (target) target->SetActive(true);
}

void HideWhileShown::Describe(Fields& fields) {
    FIELD(target);
}

}  // namespace game
