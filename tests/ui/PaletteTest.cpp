#include "app/view/Palette.h"

#include <gtest/gtest.h>

#include <QString>
#include <string>
#include <vector>

#include "app/view/RichTextHtml.h"
#include "app/view/Theme.h"
#include "core/Color.h"
#include "core/Enums.h"
#include "equipment/Equipment.h"

namespace {

// The colour as the game writes it in markup, "#RRGGBBAA".
QColor Written(const Color& colour) {
    std::string markup = "#";
    markup += ColorToHex(colour);
    return *RichTextHtml::ParseColour(markup);
}

struct GameColour {
    std::string what;
    QColor colour;
};

// Every colour the game writes: the names of its markup, the rarity colours of items and of the
// drop-chance panel, and the colours texts and tiles are given.
std::vector<GameColour> GameColours() {
    std::vector<GameColour> colours;
    for (const char* name :
         {"red", "blue", "green", "yellow", "purple", "Brown", "gold", "cyan", "orange", "white"}) {
        colours.push_back({name, *RichTextHtml::ParseColour(name)});
    }
    for (size_t i = 0; i < EnumNames<EquipmentRarity>::names.size(); ++i) {
        Color rarity = Equipment::GetColorByEquipmentRarity(static_cast<EquipmentRarity>(i));
        colours.push_back({std::string(EnumNames<EquipmentRarity>::names[i]), Written(rarity)});
    }
    colours.push_back({"grey", Written(Color::grey)});
    return colours;
}

struct Surface {
    const char* what;
    const Palette& palette;
};

std::vector<Surface> Surfaces() {
    return {{"panel", Theme::TextPalette()},
            {"player's bar", Theme::CaptionPalette("playerHealthBar")},
            {"monster's bar", Theme::CaptionPalette("monsterHealthBar")},
            {"other bar", Theme::CaptionPalette("someBar")}};
}

TEST(Palette, EveryGameColourReadsOnEveryBackgroundOfTheTheme) {
    for (const Surface& surface : Surfaces()) {
        for (const GameColour& game : GameColours()) {
            QColor shown = surface.palette.Display(game.colour);
            for (const QColor& background : surface.palette.Backgrounds()) {
                EXPECT_GE(Palette::Contrast(shown, background), Palette::MIN_CONTRAST)
                    << game.what << " shown as " << shown.name().toStdString() << " on " << surface.what
                    << ' ' << background.name().toStdString();
            }
        }
    }
}

// A terminal's "blue" is still blue: the display colour keeps the hue (and a grey stays grey).
TEST(Palette, ADisplayColourHasTheHueOfTheGameColour) {
    for (const Surface& surface : Surfaces()) {
        for (const GameColour& game : GameColours()) {
            QColor shown = surface.palette.Display(game.colour);
            if (game.colour.hslHue() < 0) {
                EXPECT_EQ(shown.red(), shown.green()) << game.what << " on " << surface.what;
                EXPECT_EQ(shown.green(), shown.blue()) << game.what << " on " << surface.what;
                continue;
            }
            int turn = std::abs(shown.hslHue() - game.colour.hslHue());
            EXPECT_LE(std::min(turn, 360 - turn), 4)
                << game.what << " shown as " << shown.name().toStdString() << " on " << surface.what;
        }
    }
}

TEST(Palette, ColoursThatAlreadyReadAreShownAsTheyAre) {
    for (const char* name : {"white", "yellow", "gold", "cyan", "orange"}) {
        QColor game = *RichTextHtml::ParseColour(name);
        EXPECT_EQ(Theme::TextPalette().Display(game), game) << name;
    }
}

TEST(Palette, DimColoursAreLightenedNoFurtherThanNeeded) {
    for (const char* name : {"red", "blue", "green", "purple", "Brown", "#808080FF"}) {
        QColor game = *RichTextHtml::ParseColour(name);
        QColor shown = Theme::TextPalette().Display(game);
        EXPECT_GT(shown.lightnessF(), game.lightnessF()) << name;
        EXPECT_LT(Palette::Contrast(shown, Theme::Background()), Palette::MIN_CONTRAST + 0.3) << name;
    }
}

// A worn Common item (black in the game) and an empty slot (grey) must not look alike: black is
// drawn in the window's white ink, the grey only as light as it must be.
TEST(Palette, BlackIsDrawnWhiteApartFromTheGreyOfAnEmptySlot) {
    QColor common = Theme::TextPalette().Display(*RichTextHtml::ParseColour("#000000FF"));
    QColor empty = Theme::TextPalette().Display(*RichTextHtml::ParseColour("#808080FF"));
    EXPECT_EQ(common, QColor(Qt::white));
    EXPECT_GE(Palette::Contrast(empty, Theme::Background()), Palette::MIN_CONTRAST);
    EXPECT_GT(Palette::Contrast(common, empty), 1.5);
}

// Seen over the panel first, so a faint colour is shown as the panel shows it, then made readable.
TEST(Palette, ATranslucentColourIsShownOpaque) {
    QColor shown = Theme::TextPalette().Display(QColor(255, 215, 0, 64));
    EXPECT_EQ(shown.alpha(), 255);
    EXPECT_GE(Palette::Contrast(shown, Theme::Background()), Palette::MIN_CONTRAST);
}

// The health bars: white captions read on their fill and on their empty part.
TEST(Palette, BarCaptionsReadOnTheirBars) {
    for (const char* bar : {"playerHealthBar", "monsterHealthBar"}) {
        EXPECT_GE(Palette::Contrast(Qt::white, Theme::BarFill(bar)), Palette::MIN_CONTRAST) << bar;
        EXPECT_EQ(Theme::CaptionPalette(bar).Display(Qt::white), QColor(Qt::white)) << bar;
    }
    EXPECT_GE(Palette::Contrast(Qt::white, Theme::BarTrack()), Palette::MIN_CONTRAST);
}

}  // namespace
