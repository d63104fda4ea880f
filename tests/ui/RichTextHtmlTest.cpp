/*
 * Checks what RichTextHtml::Insert leaves in a document for the game's colour markup. Each text is
 * written into a QTextDocument with the theme's text palette and read back fragment by fragment,
 * giving its text, its colour and what is drawn behind it. The table of cases is written in the
 * game's own colours, and Displayed passes these through the same palette before they are
 * compared, so a change of the theme's display colours needs no change to the table.
 */
#include "app/view/RichTextHtml.h"

#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <string>
#include <vector>

#include "app/view/Theme.h"
#include "support/CaseName.h"

namespace {

// One stretch of text as a label draws it: the text and its colour.
struct ColourRun {
    std::string text;
    std::string colour;  // #AARRGGBB
    // Comparing whole vectors of runs in EXPECT_EQ rests on this equality of text and colour.
    friend bool operator==(const ColourRun&, const ColourRun&) = default;
    // GoogleTest finds this operator when a comparison fails and prints a run as {text #AARRGGBB}
    // instead of its raw bytes.
    friend std::ostream& operator<<(std::ostream& out, const ColourRun& run) {
        return out << '{' << run.text << ' ' << run.colour << '}';
    }
};

// A fragment just as the document holds it, not yet merged with its neighbours. It keeps the
// background, which ColourRun drops.
struct DrawnRun {
    QString text;
    QColor colour;
    QColor behind;  // invalid: nothing is drawn behind the text
};

// The text written into a document as a label writes it.
void WriteInto(QTextDocument& document, std::string_view text, bool richText, const QColor& base) {
    QTextCursor cursor(&document);
    RichTextHtml::Insert(cursor, text, richText, base, Theme::TextPalette());
}

// Walks the blocks and, within each, the fragments, which are stretches of one character format. A
// break between two blocks belongs to no fragment, so it appears in no run; line breaks are
// checked through PlainText instead.
std::vector<DrawnRun> Draw(std::string_view text, bool richText, const QColor& base) {
    QTextDocument document;
    WriteInto(document, text, richText, base);
    std::vector<DrawnRun> runs;
    for (QTextBlock block = document.begin(); block != document.end(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            QTextCharFormat format = it.fragment().charFormat();
            // An unset background is a brush of style NoBrush whose colour is still a valid black.
            // Taking the colour without looking at the style would make every plain text seem to
            // have a black box behind it.
            QColor behind =
                format.background().style() == Qt::NoBrush ? QColor() : format.background().color();
            runs.push_back({it.fragment().text(), format.foreground().color(), behind});
        }
    }
    return runs;
}

// Neighbouring fragments of one display colour become one run, so it does not matter how the
// document splits a text. The expected runs are not merged: two neighbours in a case must differ
// in their display colour. White beside opaque black would not do, as both are drawn white.
std::vector<ColourRun> Runs(std::string_view text, bool richText, const QColor& base = Qt::white) {
    std::vector<ColourRun> runs;
    for (const DrawnRun& drawn : Draw(text, richText, base)) {
        std::string colour = drawn.colour.name(QColor::HexArgb).toStdString();
        if (!runs.empty() && runs.back().colour == colour) {
            runs.back().text += drawn.text.toStdString();
        } else {
            runs.push_back({drawn.text.toStdString(), colour});
        }
    }
    return runs;
}

QString PlainText(std::string_view text, bool richText) {
    QTextDocument document;
    WriteInto(document, text, richText, Qt::white);
    return document.toPlainText();
}

// The runs as the window draws them: each game colour in its display colour.
std::vector<ColourRun> Displayed(std::vector<ColourRun> runs) {
    for (ColourRun& run : runs) {
        // Expected colours put alpha first, as QColor reads and writes them, while the markup puts
        // it last: "#11223380" in a text is "#80112233" here.
        QColor game(QString::fromStdString(run.colour));
        run.colour = Theme::TextPalette().Display(game).name(QColor::HexArgb).toStdString();
    }
    return runs;
}

// The runs hold the game's colours, as its original engine gives them.
struct MarkupCase {
    const char* what;
    std::string text;
    bool richText;
    std::vector<ColourRun> runs;
};

// The colour of text outside any accepted tag, matching the default base of Runs.
const std::string WHITE = "#ffffffff";

class Markup : public testing::TestWithParam<MarkupCase> {};

TEST_P(Markup, DrawsTheGameColours) {
    const MarkupCase& c = GetParam();
    EXPECT_EQ(Runs(c.text, c.richText), Displayed(c.runs)) << c.what;
}

// A tag that is not accepted stays in the text together with its closing tag, so the whole of
// "<color=pink>x</color>" is expected as one white run.
INSTANTIATE_TEST_SUITE_P(
    ColourMarkup, Markup,
    testing::Values(
        MarkupCase{"red", "<color=red>红</color>", true, {{"红", "#ffff0000"}}},
        MarkupCase{"blue", "<color=blue>蓝</color>", true, {{"蓝", "#ff0000ff"}}},
        MarkupCase{"green", "<color=green>绿</color>", true, {{"绿", "#ff008000"}}},
        MarkupCase{"yellow", "<color=yellow>黄</color>", true, {{"黄", "#ffffff00"}}},
        MarkupCase{"purple", "<color=purple>紫</color>", true, {{"紫", "#ff800080"}}},
        MarkupCase{"Brown, as the game spells it", "<color=Brown>棕</color>", true, {{"棕", "#ffa52a2a"}}},
        MarkupCase{"gold", "<color=gold>金</color>", true, {{"金", "#ffffd700"}}},
        MarkupCase{"cyan", "<color=cyan>青</color>", true, {{"青", "#ff00ffff"}}},
        MarkupCase{"orange", "<color=orange>橙</color>", true, {{"橙", "#ffffa500"}}},
        MarkupCase{"white on a coloured text", "<color=white>白</color>", true, {{"白", WHITE}}},
        MarkupCase{"hex with its alpha", "<color=#11223380>半透明</color>", true, {{"半透明", "#80112233"}}},
        MarkupCase{"hex without alpha", "<color=#112233>不透明</color>", true, {{"不透明", "#ff112233"}}},
        MarkupCase{"opaque black",
                   "<color=red>概率<color=#000000FF>8%</color></color>",
                   true,
                   {{"概率", "#ffff0000"}, {"8%", "#ff000000"}}},
        MarkupCase{"nested colours return to the outer one",
                   "a<color=red>b<color=#0000FFFF>c</color>d</color>e",
                   true,
                   {{"a", WHITE}, {"b", "#ffff0000"}, {"c", "#ff0000ff"}, {"d", "#ffff0000"}, {"e", WHITE}}},
        MarkupCase{"plain mode shows the markup as it stands",
                   "<color=red>x</color>",
                   false,
                   {{"<color=red>x</color>", WHITE}}},
        MarkupCase{"an unknown colour stays text",
                   "<color=pink>x</color>",
                   true,
                   {{"<color=pink>x</color>", WHITE}}},
        MarkupCase{
            "a short hex stays text", "<color=#FFF>x</color>", true, {{"<color=#FFF>x</color>", WHITE}}},
        MarkupCase{"a stray closing tag stays text", "a</color>b", true, {{"a</color>b", WHITE}}},
        MarkupCase{
            "an unclosed colour runs to the end", "a<color=gold>b", true, {{"a", WHITE}, {"b", "#ffffd700"}}},
        MarkupCase{"HTML in the game's text is text", "<b>1 & 2</b>", true, {{"<b>1 & 2</b>", WHITE}}},
        MarkupCase{"spaces are kept", "生命：  100", true, {{"生命：  100", WHITE}}}),
    NameFromWhat());

TEST(MarkupLines, LineBreaksBreakLinesInBothModes) {
    // toPlainText gives "\n" for a new block and for a line separator alike, so this holds
    // whichever of the two a break becomes.
    EXPECT_EQ(PlainText("战斗开始！\n<color=red>x</color>", true), "战斗开始！\nx");
    EXPECT_EQ(PlainText("a\nb", false), "a\nb");
}

TEST(MarkupBase, TheTextsOwnColourIsTheOuterColour) {
    // The base goes through the palette like a colour from a tag, hence the expected black also
    // passes through Displayed.
    QColor black(0, 0, 0);
    EXPECT_EQ(Runs("普通<color=red>!</color>", true, black),
              Displayed({{"普通", "#ff000000"}, {"!", "#ffff0000"}}));
    EXPECT_EQ(Runs("x", false, QColor(255, 0, 0, 0x40)), Displayed({{"x", "#40ff0000"}}));
}

// A message reads as one line of text: nothing is drawn behind any part of it, and every part
// reads on the panel ("获得 100 经验值" was cut into boxed and unboxed pieces).
TEST(MarkupReadability, EveryPartOfAMessageReadsWithNothingBehindIt) {
    std::vector<std::string> colours = {"red",  "blue", "green",  "yellow", "purple",    "Brown",
                                        "gold", "cyan", "orange", "white",  "#000000FF", "#FFFFFFFF"};
    for (QColor base : {QColor(Qt::white), QColor(Qt::black)}) {
        for (const std::string& colour : colours) {
            // Four parts per message: with a black base and red, "a" is black, "b" red, "c" white
            // and "d" black again, this time from a tag.
            std::string text =
                "a<color=" + colour + ">b<color=white>c</color><color=#000000FF>d</color></color>";
            // Draw and not Runs, since the background of each fragment is needed.
            for (const DrawnRun& run : Draw(text, true, base)) {
                EXPECT_FALSE(run.behind.isValid()) << colour << " run " << run.text.toStdString();
                EXPECT_GE(Palette::Contrast(run.colour, Theme::Background()), Palette::MIN_CONTRAST)
                    << colour << " run " << run.text.toStdString() << " on base "
                    << base.name().toStdString();
            }
        }
    }
}

}  // namespace
