// A picture: the sprite's name (empty for none), its tint and whether it is drawn.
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
    const Color& GetColor() const { return color; }
    void SetColor(const Color& value) { Assign(color, value); }

private:
    std::string sprite;
    bool shown = true;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
};
