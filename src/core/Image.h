// A picture: the sprite's name (empty for none), its colour, whether it is drawn, and how: its side
// in pixels, whether it sits framed in its colour on a tile, and two short badges on its corners.
#pragma once

#include <string>

#include "core/Color.h"
#include "core/Widget.h"

class Image : public Widget {
public:
    const std::string& Sprite() const { return sprite; }
    void SetSprite(std::string value) { Assign(sprite, std::move(value)); }
    bool Shown() const { return shown; }
    void SetShown(bool value) { Assign(shown, value); }
    // The frame's colour; a translucent one dims the whole picture (an empty slot).
    const Color& GetColor() const { return color; }
    void SetColor(const Color& value) { Assign(color, value); }

    // The side of the square it is laid out in.
    int Size() const { return size; }
    void SetSize(int value) { Assign(size, value); }
    // On a tile framed in its colour (an item), or the picture alone (the game's own icon).
    bool Framed() const { return framed; }
    void SetFramed(bool value) { Assign(framed, value); }
    // Texts on the top and bottom right corners (an item's "+3" and "★2"); empty for none.
    const std::string& UpperBadge() const { return upperBadge; }
    const std::string& LowerBadge() const { return lowerBadge; }
    void SetBadges(std::string upper, std::string lower) {
        Assign(upperBadge, std::move(upper));
        Assign(lowerBadge, std::move(lower));
    }

    static constexpr int DEFAULT_SIZE = 36;

private:
    std::string sprite;
    bool shown = true;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    int size = DEFAULT_SIZE;
    bool framed = true;
    std::string upperBadge;
    std::string lowerBadge;
};
