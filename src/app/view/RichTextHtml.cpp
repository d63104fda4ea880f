#include "app/view/RichTextHtml.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <string>
#include <vector>

#include <QTextCharFormat>
#include <QTextCursor>

namespace {

constexpr std::string_view OPEN = "<color=", CLOSE = "</color>";

struct NamedColour {
    std::string_view name;
    QRgb rgb;
};

// The names the game writes, with the values its original engine gave them ("Brown" is written
// capitalised in places, so names match in any case).
constexpr std::array<NamedColour, 10> NAMED_COLOURS{{
    {"red", 0xFF0000},
    {"blue", 0x0000FF},
    {"green", 0x008000},
    {"yellow", 0xFFFF00},
    {"purple", 0x800080},
    {"brown", 0xA52A2A},
    {"gold", 0xFFD700},
    {"cyan", 0x00FFFF},
    {"orange", 0xFFA500},
    {"white", 0xFFFFFF},
}};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// RRGGBBAA as the game writes it, or RRGGBB (opaque) as the markup also allows.
std::optional<QColor> ParseHex(std::string_view digits) {
    uint32_t value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    if ((digits.size() != 8 && digits.size() != 6) || ec != std::errc() ||
        end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    uint32_t rgba = digits.size() == 8 ? value : value << 8 | 0xFF;
    return QColor(rgba >> 24, (rgba >> 16) & 0xFF, (rgba >> 8) & 0xFF, rgba & 0xFF);
}

// Writes the runs of text at a cursor, each in the display colour of the colours open around it,
// so that no text needs anything behind it to be read. A line break ends a block of the document,
// so each line is a block of its own that can come and go alone.
class RunWriter {
public:
    RunWriter(QTextCursor& cursor, const QColor& base, const Palette& palette)
        : cursor(cursor), palette(palette) {
        Open(base);
    }

    void Open(const QColor& colour) {
        QTextCharFormat format;
        format.setForeground(palette.Display(colour));
        formats.push_back(format);
    }
    // False when only the text's own colour is open: a stray closing tag stays as text.
    bool Close() {
        if (formats.size() <= 1) {
            return false;
        }
        formats.pop_back();
        return true;
    }
    void Plain(std::string_view text) {
        if (!text.empty()) {
            cursor.insertText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())),
                              formats.back());
        }
    }

private:
    QTextCursor& cursor;
    const Palette& palette;
    std::vector<QTextCharFormat> formats;
};

// A markup tag: its length in the text, and the colour it opens (none for a closing tag).
struct Tag {
    size_t length;
    std::optional<QColor> opens;
};

// The tag at the start of `rest`, or nothing when `rest` starts with mere text.
std::optional<Tag> TagAt(std::string_view rest) {
    if (rest.starts_with(CLOSE)) {
        return Tag{CLOSE.size(), std::nullopt};
    }
    size_t end = rest.find('>', OPEN.size());
    if (!rest.starts_with(OPEN) || end == std::string_view::npos) {
        return std::nullopt;
    }
    std::optional<QColor> colour = RichTextHtml::ParseColour(rest.substr(OPEN.size(), end - OPEN.size()));
    if (!colour) {
        return std::nullopt;
    }
    return Tag{end + 1, colour};
}

void Write(const Tag& tag, RunWriter& writer) {
    if (tag.opens) {
        writer.Open(*tag.opens);
    } else if (!writer.Close()) {
        writer.Plain(CLOSE);
    }
}

}  // namespace

std::optional<QColor> RichTextHtml::ParseColour(std::string_view value) {
    if (value.starts_with('#')) {
        return ParseHex(value.substr(1));
    }
    for (const NamedColour& named : NAMED_COLOURS) {
        if (SameIgnoringCase(value, named.name)) {
            return QColor(named.rgb);
        }
    }
    return std::nullopt;
}

bool RichTextHtml::ClosesItsColours(std::string_view text, bool richText) {
    int open = 0;
    for (size_t i = richText ? text.find('<') : std::string_view::npos; i != std::string_view::npos;
         i = text.find('<', i)) {
        std::optional<Tag> tag = TagAt(text.substr(i));
        if (tag) {
            open = tag->opens ? open + 1 : std::max(open - 1, 0);
        }
        i += tag ? tag->length : 1;
    }
    return open == 0;
}

void RichTextHtml::Insert(QTextCursor& cursor, std::string_view text, bool richText, const QColor& base,
                          const Palette& palette) {
    RunWriter writer(cursor, base, palette);
    if (!richText) {
        writer.Plain(text);
        return;
    }
    size_t plainFrom = 0;
    for (size_t i = text.find('<'); i != std::string_view::npos; i = text.find('<', i)) {
        std::optional<Tag> tag = TagAt(text.substr(i));
        if (!tag) {
            ++i;
            continue;
        }
        writer.Plain(text.substr(plainFrom, i - plainFrom));
        Write(*tag, writer);
        i += tag->length;
        plainFrom = i;
    }
    writer.Plain(text.substr(plainFrom));
}
