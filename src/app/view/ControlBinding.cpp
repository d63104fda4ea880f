#include "app/view/ControlBinding.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <cmath>

#include "app/view/IconView.h"
#include "app/view/RichTextHtml.h"
#include "app/view/TextLabel.h"
#include "core/Button.h"
#include "core/Image.h"
#include "core/InputField.h"
#include "core/ProgressBar.h"
#include "core/SceneObject.h"
#include "core/Text.h"
#include "core/Toggle.h"

namespace {

constexpr int BAR_STEPS = 1000;

// The engine's own rounding of a colour to bytes, so the window shows what ColorToHex writes.
QColor ToQColor(const Color& colour) {
    std::string hex = "#";
    hex += ColorToHex(colour);
    return *RichTextHtml::ParseColour(hex);
}

// Buttons and toggles take '&' as a shortcut marker; the game's captions mean the character.
QString Caption(const std::string& label) {
    return QString::fromStdString(label).replace('&', "&&");
}

void DrawText(const Widget& widget, QWidget& control) {
    const auto& text = static_cast<const Text&>(widget);
    auto& label = static_cast<TextLabel&>(control);
    label.Show(text.GetText(), text.RichText(), ToQColor(text.GetColor()));
}

// A button the game has chosen is a checked one: drawn so, and told so to screen readers.
void ShowSelected(const Button& button, QPushButton& push) {
    push.setCheckable(button.Selected());
    push.setChecked(button.Selected());
}

void DrawButton(const Widget& widget, QWidget& control) {
    const auto& button = static_cast<const Button&>(widget);
    auto& push = static_cast<QPushButton&>(control);
    push.setText(Caption(button.Label()));
    ShowSelected(button, push);
}

void DrawToggle(const Widget& widget, QWidget& control) {
    const auto& toggle = static_cast<const Toggle&>(widget);
    auto& box = static_cast<QCheckBox&>(control);
    box.setChecked(toggle.IsOn());
    box.setText(Caption(toggle.Label()));
}

void DrawInputField(const Widget& widget, QWidget& control) {
    const auto& field = static_cast<const InputField&>(widget);
    auto& edit = static_cast<QLineEdit&>(control);
    QString text = QString::fromStdString(field.GetText());
    // Leave the player's cursor alone when the text is what they just typed.
    if (edit.text() != text) {
        edit.setText(text);
    }
    edit.setPlaceholderText(QString::fromStdString(field.Placeholder()));
}

void DrawImage(const Widget& widget, QWidget& control) {
    static_cast<IconView&>(control).Show(static_cast<const Image&>(widget));
}

// Qt draws a bar again only once its value has moved some pixels since it was last drawn, and a
// caption inside it has it drawn in part with every new text: a bar that creeps on under a caption
// (the welcome back's) would show its fill only behind the caption. It is drawn whole at each change.
void DrawProgressBar(const Widget& widget, QWidget& control) {
    float value = static_cast<const ProgressBar&>(widget).Value();
    auto& bar = static_cast<QProgressBar&>(control);
    int steps = static_cast<int>(std::lround(value * BAR_STEPS));
    if (bar.value() != steps) {
        bar.setValue(steps);
        bar.update();
    }
}

QWidget* MakeLabel(QWidget& parent) {
    return new TextLabel(&parent);
}

QWidget* MakeButton(Button& button, QWidget& parent) {
    auto* push = new QPushButton(&parent);
    QObject::connect(push, &QPushButton::clicked, [&button, push] {
        button.Click();
        // A press checks or unchecks a checkable button; whether it is chosen is the game's to say.
        ShowSelected(button, *push);
    });
    return push;
}

QWidget* MakeToggle(Toggle& toggle, QWidget& parent) {
    auto* box = new QCheckBox(&parent);
    QObject::connect(box, &QCheckBox::clicked, [&toggle, box](bool checked) {
        toggle.SetIsOn(checked);
        // The game has the last word: a listener may refuse the change.
        box->setChecked(toggle.IsOn());
    });
    return box;
}

QWidget* MakeInputField(InputField& field, QWidget& parent) {
    auto* edit = new QLineEdit(&parent);
    QObject::connect(edit, &QLineEdit::textEdited,
                     [&field](const QString& text) { field.SetText(text.toStdString()); });
    QObject::connect(edit, &QLineEdit::returnPressed, [&field] { field.Submit(); });
    return edit;
}

QWidget* MakeImage(QWidget& parent) {
    return new IconView(&parent);
}

QWidget* MakeProgressBar(QWidget& parent) {
    auto* bar = new QProgressBar(&parent);
    bar->setRange(0, BAR_STEPS);
    bar->setTextVisible(false);
    return bar;
}

}  // namespace

ControlBinding::ControlBinding(const Widget& widget, QWidget& control, Drawer draw)
    : widget(&widget),
      owner(&widget.GameObject()),
      control(&control),
      draw(draw),
      drawnVersion(widget.Version()) {
    control.setObjectName(QString::fromStdString(widget.GameObject().Name()));
    Redraw();
}

void ControlBinding::Redraw() {
    draw(*widget, *control);
    drawnVersion = widget->Version();
}

std::optional<ControlBinding> ControlBinding::Make(Component& component, QWidget& parent) {
    if (auto* text = dynamic_cast<Text*>(&component)) {
        return ControlBinding(*text, *MakeLabel(parent), DrawText);
    }
    if (auto* button = dynamic_cast<Button*>(&component)) {
        return ControlBinding(*button, *MakeButton(*button, parent), DrawButton);
    }
    if (auto* toggle = dynamic_cast<Toggle*>(&component)) {
        return ControlBinding(*toggle, *MakeToggle(*toggle, parent), DrawToggle);
    }
    if (auto* field = dynamic_cast<InputField*>(&component)) {
        return ControlBinding(*field, *MakeInputField(*field, parent), DrawInputField);
    }
    if (auto* image = dynamic_cast<Image*>(&component)) {
        return ControlBinding(*image, *MakeImage(parent), DrawImage);
    }
    if (auto* bar = dynamic_cast<ProgressBar*>(&component)) {
        return ControlBinding(*bar, *MakeProgressBar(parent), DrawProgressBar);
    }
    return std::nullopt;
}
