#include "EquipmentFixture.h"
#include "core/Color.h"
#include "core/Image.h"
#include "screens/ItemIconLook.h"

namespace {

using ItemIcons = EquipmentScreenTest;

Image& PictureIn(SceneObject& object, const char* name) {
    for (SceneObject* child : object.Children()) {
        if (child->Name() == name) {
            return *child->GetComponent<Image>();
        }
    }
    ADD_FAILURE() << "no " << name << " in " << object.Name();
    static Image none;
    return none;
}

// Every slot has its own picture, named after it.
TEST(ItemIconPictures, EachSlotHasAPictureOfItsOwn) {
    EXPECT_EQ(ItemIconLook::PictureOf(EquipmentType::Helmet), "icons/helmet");
    EXPECT_EQ(ItemIconLook::PictureOf(EquipmentType::Necklace), "icons/necklace");
    EXPECT_EQ(ItemIconLook::PictureOf(EquipmentType::Gloves), "icons/gloves");
    EXPECT_EQ(ItemIconLook::PictureOf(EquipmentType::Chestplate), "icons/chestplate");
    EXPECT_EQ(ItemIconLook::PictureOf(EquipmentType::Leggings), "icons/leggings");
    EXPECT_EQ(ItemIconLook::PictureOf(EquipmentType::Boots), "icons/boots");
    EXPECT_EQ(ItemIconLook::PictureOf(static_cast<EquipmentType>(9)), "") << "a slot outside the six";
}

// A row shows its item's slot in the item's rarity colour, its upgrades and stars as badges, and
// no badge for what the item has none of.
TEST_F(ItemIcons, ARowShowsItsItemFramedInItsRarityWithItsBadges) {
    EquipmentPtr plain = Carry(Item(EquipmentType::Boots, EquipmentRarity::Common));
    EquipmentPtr upgraded = Item(EquipmentType::Necklace, EquipmentRarity::Legendary);
    upgraded->upgradeLevel = 12;
    upgraded->ascendinglevel = 3;
    Carry(upgraded);
    Frames(1);

    Image& boots = PictureIn(*RowOf(plain), "icon");
    EXPECT_EQ(boots.Sprite(), "icons/boots");
    EXPECT_EQ(boots.GetColor(), Color(0, 0, 0));
    EXPECT_TRUE(boots.Framed());
    EXPECT_EQ(boots.UpperBadge(), "");
    EXPECT_EQ(boots.LowerBadge(), "");
    Image& necklace = PictureIn(*RowOf(upgraded), "icon");
    EXPECT_EQ(necklace.Sprite(), "icons/necklace");
    EXPECT_EQ(necklace.GetColor(), Color(1, 0.730062f, 0));
    EXPECT_EQ(necklace.UpperBadge(), "+12");
    EXPECT_EQ(necklace.LowerBadge(), "★3");
}

// An empty slot shows its own picture dimmed; a worn item takes its place, and upgrading it shows
// at once on its badge.
TEST_F(ItemIcons, ASlotShowsItsPictureDimmedUntilWornThenTheWornItem) {
    SceneObject& slot = SlotOf(EquipmentType::Gloves).GameObject();
    Image& icon = PictureIn(slot, "icon");
    Image& standIn = PictureIn(slot, "emptyIcon");
    Frames(1);
    EXPECT_FALSE(icon.Shown());
    EXPECT_TRUE(standIn.Shown());
    EXPECT_EQ(standIn.Sprite(), "icons/gloves");
    EXPECT_LT(standIn.GetColor().a, 1.0f) << "dimmed";

    EquipmentPtr gloves = Wear(Item(EquipmentType::Gloves, EquipmentRarity::Epic));
    Frames(1);
    EXPECT_TRUE(icon.Shown());
    EXPECT_FALSE(standIn.Shown());
    EXPECT_EQ(icon.Sprite(), "icons/gloves") << "the game clears the sprite; the scene gives the picture";
    EXPECT_EQ(icon.GetColor(), Color(1, 0, 1));

    Player::playerGold = 1'000'000;
    SlotOf(EquipmentType::Gloves).button->Click();
    detail->upgradeButton->Click();
    Frames(1);
    EXPECT_EQ(icon.UpperBadge(), "+1");

    detail->unequipButton->Click();
    Frames(1);
    EXPECT_FALSE(icon.Shown());
    EXPECT_TRUE(standIn.Shown());
}

// The detail shows the chosen item large, and beside it the item worn in that slot, or that slot's
// picture dimmed while nothing is worn there.
TEST_F(ItemIcons, TheDetailShowsTheChosenItemAndTheWornOneOrTheEmptySlot) {
    EquipmentPtr worn = Wear(Item(EquipmentType::Helmet, EquipmentRarity::Rare));
    EquipmentPtr carried = Carry(Item(EquipmentType::Helmet, EquipmentRarity::Uncommon));
    carried->ascendinglevel = 2;
    ClickRow(carried);
    Frames(1);
    Image& chosen = *scene.FindObject("itemIcon")->GetComponent<Image>();
    Image& equipped = *scene.FindObject("itemIconEquipped")->GetComponent<Image>();
    EXPECT_EQ(chosen.Sprite(), "icons/helmet");
    EXPECT_EQ(chosen.GetColor(), Color(0, 1, 0));
    EXPECT_EQ(chosen.LowerBadge(), "★2");
    EXPECT_GT(chosen.Size(), Image::DEFAULT_SIZE) << "larger than in the list";
    EXPECT_EQ(equipped.Sprite(), "icons/helmet");
    EXPECT_EQ(equipped.GetColor(), Color(0, 1, 1));

    EquipmentPtr boots = Carry(Item(EquipmentType::Boots, EquipmentRarity::Epic));
    ClickRow(boots);
    Frames(1);
    EXPECT_EQ(chosen.Sprite(), "icons/boots");
    EXPECT_EQ(equipped.Sprite(), "icons/boots");
    EXPECT_EQ(equipped.GetColor(), ItemIconLook::DIMMED) << "no boots worn";
    EXPECT_EQ(equipped.UpperBadge(), "");
}

}  // namespace
