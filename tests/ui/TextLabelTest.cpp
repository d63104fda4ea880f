#include "app/view/TextLabel.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QSize>
#include <string>
#include <vector>

#include "support/CaseName.h"

namespace {

// A label's sizes as the window's layouts ask for them: its size hint and its heights at widths
// at which its lines wrap, some of them, or none.
std::vector<QSize> Sizes(const TextLabel& label) {
    std::vector<QSize> sizes = {label.sizeHint()};
    for (int width : {60, 150, 400, 3000}) {
        sizes.emplace_back(width, label.heightForWidth(width));
    }
    return sizes;
}

// The battle log as the game writes it: newest first, at most `kept` lines, each ending in a break.
std::vector<std::string> Log(const std::vector<std::string>& messages, int steps, size_t kept) {
    std::vector<std::string> lines, texts;
    size_t next = 0;
    for (int step = 0; step < steps; ++step) {
        for (int i = 0; i <= step % 3; ++i) {
            lines.insert(lines.begin(), messages[next++ % messages.size()]);
            if (lines.size() > kept) {
                lines.pop_back();
            }
        }
        std::string text;
        for (const std::string& line : lines) {
            text += line + "\n";
        }
        texts.push_back(text);
    }
    return texts;
}

const QColor WHITE(Qt::white);

const std::vector<std::string> MESSAGES = {
    "<color=red>玩家对怪物造成了 <color=#FFBA00FF>123.45</color> 点伤害</color>，怪物剩余生命: 900.00",
    "获得 <color=orange>1.00e4</color> 经验值和 <color=gold>2.50e3</color> 金币，一行长得要在窄的日志里"
    "折几次才放得下的消息：战斗开始！战斗开始！",
    "",
    "两行\n的消息",
    "Wide Latin text, kerned: AVAWAY To Te Ta",
};

struct ShownCase {
    std::string what;
    std::vector<std::string> texts;  // shown one after another
};

class TextLabelSizes : public testing::TestWithParam<ShownCase> {};

// Lines that came, went or changed are measured anew and the others kept: at every step the
// label asks for the room that the same text shown afresh asks for.
TEST_P(TextLabelSizes, FollowTheTextAsAFreshLabelWould) {
    TextLabel label(nullptr);
    label.resize(150, 100);
    for (size_t step = 0; step < GetParam().texts.size(); ++step) {
        const std::string& text = GetParam().texts[step];
        label.Show(text, true, WHITE);
        TextLabel fresh(nullptr);
        fresh.resize(150, 100);
        fresh.Show(text, true, WHITE);
        ASSERT_EQ(Sizes(label), Sizes(fresh)) << "step " << step;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TextLabelSizes,
    testing::Values(ShownCase{"a_full_log_losing_lines_at_its_end", Log(MESSAGES, 24, 20)},
                    ShownCase{"a_log_growing", Log(MESSAGES, 12, 1000)},
                    ShownCase{"a_text_gaining_lines_in_front_of_its_last_unbroken_line",
                              {"末行", "一行很长很长很长很长很长很长很长很长很长很长的消息\n末行",
                               "短\n一行很长很长很长很长很长很长很长很长很长很长的消息\n末行"}},
                    ShownCase{
                        "a_panel_whose_lines_change",
                        {"等级: 1\n<color=red>生命：1000/1000</color>\n金币：7",
                         "等级: 1\n<color=red>生命：" + std::string(60, '.') + "37/1000</color>\n金币：7",
                         "等级: 12\n<color=red>生命：37/1000</color>\n金币：" + std::string(80, '8'),
                         "等级: 12\n<color=red>生命：37/1000</color>\n金币：8"}}),
    NameFromWhat());

}  // namespace
