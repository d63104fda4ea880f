#include "screens/ItemIconLook.h"

#include <array>

#include "core/Image.h"
#include "equipment/Equipment.h"

namespace {
// In the order of the slots.
constexpr std::array<const char*, EnumCount<EquipmentType>> PICTURES = {
    "icons/helmet", "icons/necklace", "icons/gloves", "icons/chestplate", "icons/leggings", "icons/boots"};

// "+12", "★3": nothing at all while the item has none of it.
std::string Badge(const char* sign, const BigInt& count) {
    return count > 0 ? sign + FormatLargeNumber(count) : std::string();
}
}  // namespace

ItemIconLook::ItemIconLook(Image& picture, Source source, bool followsItem)
    : picture(picture), source(std::move(source)) {
    // Without frame steps, what the Update in Start dresses is what stays.
    receivesUpdates = followsItem;
}

void ItemIconLook::SetStandIn(Image& image) {
    standIn = &image;
    Dress(image, {nullptr, source().slot});
}

void ItemIconLook::Start() {
    Update();
}

// A frame compares a few numbers; the picture is written only when what it stands for changed.
void ItemIconLook::Update() {
    Subject subject = source();
    Dressed now = Of(subject);
    if (!everDressed || !(now == dressed) || picture.Version() != dressedVersion) {
        Dress(picture, subject);
        dressed = std::move(now);
        // Read after Dress, or the dressing's own writes would pass for someone else's on the next
        // frame.
        dressedVersion = picture.Version();
        everDressed = true;
    }
    if (standIn) {
        standIn->SetShown(!picture.Shown());
    }
}

std::string ItemIconLook::PictureOf(EquipmentType slot) {
    auto index = static_cast<size_t>(slot);
    return index < PICTURES.size() ? PICTURES[index] : "";
}

void ItemIconLook::Dress(Image& image, const Subject& subject) {
    const Equipment* item = subject.item.get();
    image.SetSprite(PictureOf(item ? item->type : subject.slot));
    image.SetColor(item ? item->GetColorByEquipmentRarity() : DIMMED);
    image.SetBadges(item ? Badge("+", item->upgradeLevel) : "", item ? Badge("★", item->ascendinglevel) : "");
}

ItemIconLook::Dressed ItemIconLook::Of(const Subject& subject) {
    const Equipment* item = subject.item.get();
    if (!item) {
        return {nullptr, subject.slot, EquipmentRarity::Common, 0, 0};
    }
    // The pointer is compared, never followed; an item going from +3 to +4 keeps it, so the levels
    // are compared too.
    return {item, item->type, item->rarity, item->upgradeLevel, item->ascendinglevel};
}
