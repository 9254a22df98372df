#pragma once

// What the garage's two carousels show: the display models of the vehicles and of the skins, and for the one in the
// middle its name and a button to buy or select it. An element's index is the entry's IndexInShop.

#include <vector>

#include "game/shop/buy_button_gui_references.h"
#include "game/shop/circular_scroll.h"

namespace engine {
class Widget;
}

namespace game {

class ShopItemSelectorOnCircularScroll : public ScrollSelectorController {
public:
    int ElementsCount() const override { return static_cast<int>(Entries().size()); }
    int SelectedElementIndex() const override;
    void OnElementChangedIndex(CircularScrollElement& element) override;

    void Describe(Fields& fields) override;

protected:
    void OnEnable() override;

    // In the order of the catalogue.
    virtual std::vector<Purchases::PurchaseInfo*> Entries() const = 0;
    // The catalogue index of the player's choice.
    virtual int ChosenIndex() const = 0;

    int CatalogueIndexOf(const CircularScrollElement& slot) const;
    void ShowEntry(int catalogueIndex);
    void onItemUnlocked(bool isSelected);
    void selectItem();

private:
    void setLeftAnchorsOfButtons(float relativeAnchor, int absoluteAnchor);

    Ref<Widget> itemSelectedWidget;
    Ref<Widget> selectItemButton;
    BuyButtonGuiReferences buyButtonReferences;
    Ref<Label> itemName;
    Ref<Object> newItemSprite;
};

class VehicleSelectorOnCircularScroll final : public ShopItemSelectorOnCircularScroll {
public:
    using VehicleSelectedEventHandler = Event<Purchases::VehicleData*>;

    // Raised as a vehicle comes to the middle.
    VehicleSelectedEventHandler OnVehicleSelected;

    // The one in the middle; null until the carousel is first shown.
    Purchases::VehicleData* SelectedVehicle() const { return selectedVehicle; }
    void BuyVehicle();
    void SelectVehicle();

    void OnSelectedElementChanged(CircularScrollElement& selectedElement) override;
    void InitStartingElements(const ScrollElements&) override {}

    void Describe(Fields& fields) override;

private:
    std::vector<Purchases::PurchaseInfo*> Entries() const override;
    int ChosenIndex() const override;
    void OnUnlocked() { onItemUnlocked(true); }
    void BuyFocused() const;

    Purchases::VehicleData* selectedVehicle = nullptr;
};

class SkinSelectorOnCircularScroll final : public ShopItemSelectorOnCircularScroll {
public:
    void BuyCharacter();
    void SelectCharacter();

    void OnSelectedElementChanged(CircularScrollElement& selectedElement) override;
    void OnElementChangedIndex(CircularScrollElement& element) override;
    void InitStartingElements(const ScrollElements& elements) override;

    void Describe(Fields& fields) override;

private:
    void OnEnable() override;
    void OnDisable() override;

    std::vector<Purchases::PurchaseInfo*> Entries() const override;
    int ChosenIndex() const override;
    void OnUnlocked();
    void BuyFocused() const;

    Ref<Object> characterSpotLight;
    Purchases::CharacterData* selectedCharacter = nullptr;
};

// Hides an object while its own is shown: the vehicles, which two pages share, make way for the skins.
class HideWhileShown final : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnEnable() override;
    void OnDisable() override;

    Ref<Object> target;
};

}  // namespace game
