// Mirrors the scene in Qt widgets: one control per game widget, arranged by the objects' layout
// hints. Each frame it follows objects made, destroyed, shown and hidden, and redraws what changed.
// Tab walks the controls in the scene's order. Two arrangements it reads from the scene's order: a column
// with a stretched scrolling part gives that part the room first (the battle log), and a bar followed by a
// text shows the text inside itself and sits under the line of the text above that states the same value (a
// health bar).
#pragma once

#include <QWidget>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "app/view/ControlBinding.h"
#include "core/Scene.h"

class PriorityLayout;
class QLayout;
class TextLabel;

class SceneView {
public:
    // Builds the mirror inside `root`, which owns every Qt widget made for it.
    SceneView(const Scene& scene, QWidget& root);

    // Call after each frame of the game: follows the scene's objects, then redraws the widgets
    // that changed. With nothing changed it only compares counters.
    void Update() {
        if (scene.StructureVersion() != seenStructure) {
            Resync();
        }
        // What cannot be seen (a hidden tab, a screen under a box over it) is drawn once it can; what
        // has not changed costs no walk up the widget tree.
        for (ControlBinding& binding : bindings) {
            if (binding.MayNeedRedraw() && binding.Control()->isVisibleTo(rootNode.inner)) {
                binding.Refresh();
            }
        }
    }

private:
    // Where an item goes: into its parent's layout, into the main place of a priority column,
    // inside a text under one of its lines, or inside a bar.
    enum class Place { Layout, Main, UnderLine, InBar };

    // A control or an object's container as its parent holds it.
    struct Item {
        QWidget* widget;
        int stretch = 0;
        Qt::Alignment alignment = {};
        Place place = Place::Layout;
        QWidget* host = nullptr;       // UnderLine: the text; InBar: the bar
        TextLabel* caption = nullptr;  // UnderLine and InBar: the caption's text
        friend bool operator==(const Item&, const Item&) = default;
    };

    // The Qt side of one scene object.
    struct Node {
        QWidget* container = nullptr;        // what the parent's layout holds
        QWidget* inner = nullptr;            // holds the controls and the children's containers
        QLayout* items = nullptr;            // arranges them, by the object's Layout hint
        PriorityLayout* priority = nullptr;  // a priority column; `items` then arranges its side
        bool row = false;
        bool scrolls = false;
        int spacing = 0;
        int columns = 0;  // grid columns; 0 when not a grid
        int stretch = 0;
        bool overlay = false;  // lies over the parent instead of taking a place in its layout
        bool modal = false;    // an overlay that hides the rest of its parent while it shows
        bool centred = false;  // a column of centred items, in the middle of its height
        bool framed = false;   // a box of its own, as wide as there is room for up to a reading width
        std::vector<QWidget*> controls;
        bool hasInputs = false;                    // a control other than a text
        std::vector<Item> placed;                  // what `items` holds now, in order
        uint64_t serial = 0;                       // the object's, which no later object shares
        std::vector<const Component*> components;  // a component added since: the node is made anew
        bool seen = false;
        bool showsSomething = false;
    };

    void Resync();
    void DropStaleNodes(std::vector<QWidget*>& doomed);
    void MakeNode(SceneObject& object);
    static void Frame(Node& node);
    void PlaceChildren();
    std::vector<Item> WantedItems(const SceneObject& object, const Node& node) const;
    void Arrange(Node& node, std::vector<Item> wanted);
    void MakePriorityColumn(Node& node);
    void Detach(const Item& item);
    void PutInBar(const Item& item);
    void Redraw(const QWidget* control);
    void RaiseOverlays();
    void ShowActiveNodes();
    void OrderTabs();
    void CollectTabStops(const SceneObject& object, std::vector<QWidget*>& stops) const;

    const Scene& scene;
    Node rootNode;
    std::unordered_map<const SceneObject*, Node> nodes;
    std::vector<ControlBinding> bindings;
    uint64_t seenStructure;
};
