// Dresses a picture of the equipment screen after what the scene says it stands for: an item's slot
// picture framed in its rarity colour with +N and ★N badges, or with no item its slot's dimmed.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/BigInt.h"
#include "core/Color.h"
#include "core/Component.h"
#include "core/Enums.h"
#include "player/Player.h"

class Image;

class ItemIconLook : public Component {
public:
    // What the picture stands for now: an item, or none and the slot it would be worn in.
    struct Subject {
        EquipmentPtr item;
        EquipmentType slot = EquipmentType::Helmet;
    };
    using Source = std::function<Subject()>;

    // Dresses `picture` after `source` when it starts, then every frame while shown if
    // `followsItem` (a slot or the detail: what they show changes; a row's item never does).
    ItemIconLook(Image& picture, Source source, bool followsItem);

    // Shown in the picture's place while the game hides the picture: the slot's picture dimmed
    // where the slot is empty.
    void SetStandIn(Image& standIn);

    void Start() override;
    void Update() override;

    // The picture of a slot ("icons/helmet"); empty outside the six slots.
    static std::string PictureOf(EquipmentType slot);
    static void Dress(Image& picture, const Subject& subject);

    // An empty slot's picture: grey and faint.
    static constexpr Color DIMMED{0.5f, 0.5f, 0.5f, 0.4f};

private:
    // What the picture was last dressed with.
    struct Dressed {
        const Equipment* item = nullptr;
        EquipmentType slot = EquipmentType::Helmet;
        EquipmentRarity rarity = EquipmentRarity::Common;
        BigInt upgradeLevel;
        BigInt stars;
        bool operator==(const Dressed&) const = default;
    };
    static Dressed Of(const Subject& subject);

    Image& picture;
    Source source;
    Image* standIn = nullptr;
    Dressed dressed;
    // The picture's version right after it was dressed: a later write (the game clears a worn
    // slot's sprite) calls for dressing it again.
    uint64_t dressedVersion = 0;
    bool everDressed = false;
};
