/*
 * Sends simulated mouse, keyboard and input-method events to real Qt widgets and checks what
 * reaches the game's Button, Toggle and InputField. A test adds a component with its listener,
 * calls Frame(), then finds the widget by the object's name and acts on it. Text the game writes
 * and objects it destroys are looked for in the widgets after a further Frame().
 */
#include "app/view/ControlBinding.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

#include "ViewFixture.h"
#include "core/Button.h"
#include "core/InputField.h"
#include "core/Toggle.h"

namespace {

using PlayerInput = ViewFixture;

void Commit(QWidget& widget, const QString& text) {
    // Stands for composed text, which arrives as one commit and not as key presses. sendEvent
    // delivers before it returns, so an event on the stack is enough.
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(&widget, &event);
}

TEST_F(PlayerInput, AClickOrAKeyPressOnAButtonReachesTheGame) {
    int clicks = 0;
    Add<Button>("Btn_Save").onClick.AddListener([&] { ++clicks; });
    Frame();
    QPushButton* button = Find<QPushButton>("Btn_Save");
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Space);
    EXPECT_EQ(clicks, 2);
}

TEST_F(PlayerInput, AButtonThatDestroysItsOwnObjectGoesAtTheNextFrame) {
    SceneObject& row = scene.CreateObject("itemRow");
    row.AddComponent<Button>().onClick.AddListener([&] { scene.Destroy(row); });
    Frame();
    QTest::mouseClick(Find<QPushButton>("itemRow"), Qt::LeftButton);
    Frame();
    EXPECT_EQ(Find<QPushButton>("itemRow"), nullptr);
}

TEST_F(PlayerInput, ATogglesClickRaisesValueChangedAndTheGameHasTheLastWord) {
    std::vector<bool> raised;
    Toggle& accepting = Add<Toggle>("autoToggle");
    accepting.onValueChanged.AddListener([&](bool on) { raised.push_back(on); });
    Toggle& refusing = Add<Toggle>("lockedToggle");
    // Sets the value back without notifying, so the refusal does not raise the same listener
    // again.
    refusing.onValueChanged.AddListener([&](bool) { refusing.SetIsOnWithoutNotify(false); });
    Frame();

    // On the box itself, at the left of the row.
    QTest::mouseClick(Find<QCheckBox>("autoToggle"), Qt::LeftButton, {}, QPoint(8, 8));
    QTest::mouseClick(Find<QCheckBox>("lockedToggle"), Qt::LeftButton, {}, QPoint(8, 8));
    EXPECT_EQ(raised, std::vector<bool>{true});
    EXPECT_TRUE(accepting.IsOn());
    // No Frame() comes between the click and this check: the refusal must already have reached the
    // box.
    EXPECT_FALSE(Find<QCheckBox>("lockedToggle")->isChecked());
}

TEST_F(PlayerInput, EveryEditOfAnInputFieldRaisesValueChanged) {
    std::vector<std::string> raised;
    InputField& field = Add<InputField>("InputField_CDK");
    field.onValueChanged.AddListener([&](const std::string& text) { raised.push_back(text); });
    Frame();
    QLineEdit* edit = Find<QLineEdit>("InputField_CDK");
    edit->setFocus();
    Commit(*edit, "礼包");  // Chinese comes through the input method
    QTest::keyClicks(edit, "A1");
    QTest::keyClick(edit, Qt::Key_Backspace);
    // The two committed characters count as one edit; A, 1 and the backspace add one each, which
    // makes four.
    EXPECT_EQ(raised, (std::vector<std::string>{"礼包", "礼包A", "礼包A1", "礼包A"}));
    EXPECT_EQ(field.GetText(), "礼包A");

    // What the game writes itself is shown, and is no edit of the player's.
    field.SetTextWithoutNotify("VIP888");
    Frame();
    EXPECT_EQ(edit->text(), "VIP888");
    EXPECT_EQ(raised.size(), 4u);
}

}  // namespace
