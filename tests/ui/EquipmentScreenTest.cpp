// The equipment panel as the game builds it, in the window: rows come and go with the items, and
// the item detail lies over the panel while it is open.
#include <gtest/gtest.h>

#include <QPushButton>

#include "ViewFixture.h"
#include "core/Button.h"
#include "core/StaticFields.h"
#include "equipment/Equipment.h"
#include "player/Player.h"
#include "scene/GameScene.h"
#include "screens/EquipmentUI.h"
#include "screens/InventoryItemUI.h"
#include "screens/ItemDetailUI.h"

namespace {

// Each test gets a freshly built game with the equipment tab already open. ui and detail are taken
// from the static EquipmentUI::Instance only after the scene has loaded and the tab was clicked.
class EquipmentScreenWindow : public ViewFixture {
protected:
    EquipmentScreenWindow() {
        // The inventory and the panel instance are static and outlive a test, so the state is
        // reset before the scene is built.
        ResetGameState();
        scene.AddScene(GAME_SCENE, BuildGameScene);
        scene.LoadSceneNow(GAME_SCENE);
        Frame();
        // The equipment panel is the second tab.
        scene.FindObject("buttons[1]")->GetComponent<Button>()->Click();
        Frame();
        ui = EquipmentUI::Instance;
        detail = ui->itemDetail;
    }

    // The item goes straight into the inventory, so UpdateUI is called by hand to give it a row.
    // Level 7 is the source of the "(Lv.7)" in the expected names.
    EquipmentPtr Carry(EquipmentType type, EquipmentRarity rarity) {
        auto item = std::make_shared<Equipment>();
        item->type = type;
        item->rarity = rarity;
        item->level = 7;
        Player::inventory.push_back(item);
        ui->UpdateUI();
        return item;
    }
    // The lookup is by the very pointer Carry returned; at() throws for an item that has no row.
    void Open(const EquipmentPtr& item) {
        ui->EquipmentObjPairs.at(item)->GetComponent<InventoryItemUI>()->button->Click();
    }

    // What the rows read, top to bottom.
    std::vector<std::string> RowNames() const {
        // findChildren follows the widget tree, not the screen, so each name is paired with its
        // top edge and sorted by it. Labels hidden inside the window are left out.
        std::vector<std::pair<int, std::string>> rows;
        for (TextLabel* label : root.findChildren<TextLabel*>("nameText")) {
            if (label->isVisibleTo(&root)) {
                rows.emplace_back(Place(label).top(), Shown(label));
            }
        }
        std::sort(rows.begin(), rows.end());
        std::vector<std::string> names;
        for (auto& row : rows) {
            names.push_back(row.second);
        }
        return names;
    }

    // The container the item detail is drawn in.
    QWidget* DetailPanel() const {
        // Climbs from the name label to the nearest ancestor marked sceneOverlay. An unset
        // property reads as false, and without a marked ancestor the result is null.
        QWidget* widget = Find<TextLabel>("itemNameText");
        while (widget && !widget->property("sceneOverlay").toBool()) {
            widget = widget->parentWidget();
        }
        return widget;
    }

    EquipmentUI* ui = nullptr;
    ItemDetailUI* detail = nullptr;
};

TEST_F(EquipmentScreenWindow, RowsAppearAndGoWithTheItems) {
    EXPECT_TRUE(RowNames().empty());
    EquipmentPtr boots = Carry(EquipmentType::Boots, EquipmentRarity::Rare);
    EquipmentPtr helmet = Carry(EquipmentType::Helmet, EquipmentRarity::Common);
    EquipmentPtr gloves = Carry(EquipmentType::Gloves, EquipmentRarity::Epic);
    Frame();
    // The rows stand in the order the items were carried, not by rarity: rare, common, epic.
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"鞋子 (Lv.7)", "头盔 (Lv.7)", "手套 (Lv.7)"}));
    EXPECT_NE(ScrollAreaOf(Find<TextLabel>("nameText")), nullptr) << "the rows scroll in a list";

    // The helmet is the middle row, so its removal also shows that the neighbours keep their
    // order.
    Open(helmet);
    detail->disassembleButton->Click();
    Frame();
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"鞋子 (Lv.7)", "手套 (Lv.7)"}));

    Open(boots);
    detail->equipButton->Click();
    Frame();
    EXPECT_EQ(RowNames(), std::vector<std::string>{"手套 (Lv.7)"});
}

TEST_F(EquipmentScreenWindow, TheDetailLiesOverThePanelWithoutMovingIt) {
    EquipmentPtr item = Carry(EquipmentType::Necklace, EquipmentRarity::Legendary);
    Frame();
    QWidget* rowButton = root.findChild<QPushButton*>("button");
    QRect tabBefore = Place(Find<QPushButton>("equipmentTabButton"));
    // The same point is tried before, during and after the detail is open: it must hit the row's
    // button, then something inside the overlay, then the button again.
    QPoint onRow = rowButton->mapTo(&root, rowButton->rect().center());
    EXPECT_EQ(root.childAt(onRow), rowButton);
    EXPECT_FALSE(Find<TextLabel>("itemNameText")->isVisible());

    Open(item);
    Frame();
    QWidget* panel = DetailPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    // geometry() is relative to the parent and rect() starts at 0,0, so they are equal only if the
    // panel fills its parent exactly.
    EXPECT_EQ(panel->geometry(), panel->parentWidget()->rect()) << "it covers the whole equipment panel";
    EXPECT_TRUE(panel->isAncestorOf(root.childAt(onRow))) << "drawn over the rows";
    // A child widget paints no background of its own by default, and the rows would show through.
    EXPECT_TRUE(panel->autoFillBackground());
    EXPECT_EQ(Place(Find<QPushButton>("equipmentTabButton")), tabBefore) << "it takes no room of its own";
    EXPECT_EQ(Shown(Find<TextLabel>("itemNameText")), "项链 (Lv.7)\n强化等级：0\n星级：0");

    root.resize(700, 1200);
    Settle();
    EXPECT_EQ(panel->geometry(), panel->parentWidget()->rect())
        << "and keeps covering it when the window grows";

    detail->itemDetailCloseButton->Click();
    Frame();
    EXPECT_FALSE(panel->isVisible());
    // The resize may have moved the row, so its centre is worked out again.
    onRow = rowButton->mapTo(&root, rowButton->rect().center());
    EXPECT_EQ(root.childAt(onRow), rowButton);
}

}  // namespace
