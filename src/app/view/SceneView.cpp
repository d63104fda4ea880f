#include "app/view/SceneView.h"

#include <QBoxLayout>
#include <QProgressBar>
#include <QScrollArea>
#include <algorithm>
#include <unordered_set>

#include "app/view/OverlayFit.h"
#include "app/view/PriorityLayout.h"
#include "app/view/TextLabel.h"
#include "app/view/Theme.h"
#include "app/view/WrapGrid.h"
#include "core/Layout.h"

namespace {

constexpr int ROOT_MARGIN = 10;
constexpr int ROOT_SPACING = 8;
constexpr int BAR_PADDING = 4;
// Inside a framed box, and the widest it grows: a box of figures reads as one on a wide window too.
constexpr int BOX_PADDING = 16;
constexpr int BOX_MAX_WIDTH = 440;
const char* const BOX = "sceneBox";
const int DEFAULT_SPACING = Layout().spacing;

std::vector<const Component*> ComponentsOf(const SceneObject& object) {
    std::vector<const Component*> components;
    for (const auto& component : object.Components()) {
        components.push_back(component.get());
    }
    return components;
}

// An object's controls and children go in a column unless its Layout hint says otherwise.
QLayout* MakeItemsLayout(const Layout* hint, QWidget& inner) {
    QLayout* items = nullptr;
    if (hint && hint->kind == Layout::Kind::Horizontal) {
        items = new QHBoxLayout(&inner);
    } else if (hint && hint->kind == Layout::Kind::Grid) {
        items = new WrapGrid(&inner, hint->columns);
    } else {
        items = new QVBoxLayout(&inner);
    }
    items->setContentsMargins(0, 0, 0, 0);
    items->setSpacing(hint ? hint->spacing : DEFAULT_SPACING);
    return items;
}

// A scrolling hint puts the object's items in a scroll area of their own (the battle log). A click
// lets the keys scroll it; Tab passes it by, for the controls.
QWidget* MakeScrollArea(QWidget*& inner) {
    auto* area = new QScrollArea;
    area->setFocusPolicy(Qt::ClickFocus);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setProperty("sceneScroll", true);
    inner = new QWidget;
    area->setWidget(inner);
    inner->show();
    return area;
}

QScrollArea* MakeSideArea() {
    auto* area = new QScrollArea;
    area->setFocusPolicy(Qt::NoFocus);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidget(new QWidget);
    area->widget()->show();
    return area;
}

void ClearLayout(QLayout& layout) {
    while (QLayoutItem* item = layout.takeAt(0)) {
        delete item;
    }
}

}  // namespace

SceneView::SceneView(const Scene& scene, QWidget& root)
    : scene(scene), seenStructure(scene.StructureVersion() - 1) {
    rootNode.container = rootNode.inner = &root;
    rootNode.items = new QVBoxLayout(&root);
    rootNode.items->setContentsMargins(ROOT_MARGIN, ROOT_MARGIN, ROOT_MARGIN, ROOT_MARGIN);
    rootNode.items->setSpacing(ROOT_SPACING);
    Update();
}

void SceneView::Resync() {
    seenStructure = scene.StructureVersion();
    std::vector<QWidget*> doomed;
    DropStaleNodes(doomed);
    for (const auto& object : scene.Objects()) {
        if (!object->IsDestroyed() && !nodes.contains(object.get())) {
            MakeNode(*object);
        }
    }
    PlaceChildren();
    RaiseOverlays();
    ShowActiveNodes();
    OrderTabs();
    // Every live container now hangs off a live one; the old ones go with their controls.
    for (QWidget* container : doomed) {
        container->setParent(nullptr);
    }
    for (QWidget* container : doomed) {
        delete container;
    }
}

void SceneView::DropStaleNodes(std::vector<QWidget*>& doomed) {
    for (auto& [object, node] : nodes) {
        node.seen = false;
    }
    // A node is its object's only while the object at that address is the one it was made for: a
    // scene built again (a sign-out) makes its objects, and their widgets, where the old ones were.
    for (const auto& object : scene.Objects()) {
        auto found = nodes.find(object.get());
        if (found != nodes.end() && !object->IsDestroyed() && found->second.serial == object->Serial() &&
            found->second.components == ComponentsOf(*object)) {
            found->second.seen = true;
        }
    }
    // The bindings of a node that goes leave with it, before anything is drawn: their widgets are gone.
    std::erase_if(bindings, [&](const ControlBinding& binding) {
        auto found = nodes.find(binding.Owner());
        return found == nodes.end() || !found->second.seen;
    });
    std::erase_if(nodes, [&](auto& entry) {
        if (!entry.second.seen) {
            doomed.push_back(entry.second.container);
        }
        return !entry.second.seen;
    });
}

void SceneView::MakeNode(SceneObject& object) {
    Node& node = nodes[&object];
    const Layout* hint = object.GetComponent<Layout>();
    node.seen = true;
    node.serial = object.Serial();
    node.components = ComponentsOf(object);
    node.stretch = hint ? hint->stretch : 0;
    node.spacing = hint ? hint->spacing : DEFAULT_SPACING;
    node.overlay = hint && hint->kind == Layout::Kind::Overlay;
    node.modal = node.overlay && hint->modal;
    bool column = hint && (hint->kind == Layout::Kind::Vertical || hint->kind == Layout::Kind::Overlay);
    node.centred = column && hint->centred;
    node.framed = hint && hint->framed;
    node.row = hint && hint->kind == Layout::Kind::Horizontal;
    node.scrolls = hint && hint->kind == Layout::Kind::Scroll;
    node.columns = hint && hint->kind == Layout::Kind::Grid ? std::max(1, hint->columns) : 0;
    if (hint && hint->kind == Layout::Kind::Scroll) {
        node.container = MakeScrollArea(node.inner);
    } else {
        node.container = node.inner = new QWidget;
    }
    // Held by the root until placed, so that it never shows as a window of its own.
    node.container->setParent(rootNode.inner);
    node.items = MakeItemsLayout(hint, *node.inner);
    if (node.framed) {
        Frame(node);
    }
    for (const auto& component : object.Components()) {
        if (auto binding = ControlBinding::Make(*component, *node.inner)) {
            node.controls.push_back(binding->Control());
            node.hasInputs = node.hasInputs || !dynamic_cast<TextLabel*>(binding->Control());
            bindings.push_back(*binding);
        }
    }
}

// The style sheet draws the box's frame; its width follows the room up to a reading width.
void SceneView::Frame(Node& node) {
    node.container->setProperty(BOX, true);
    node.container->setMaximumWidth(BOX_MAX_WIDTH);
    node.container->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    node.items->setContentsMargins(BOX_PADDING, BOX_PADDING, BOX_PADDING, BOX_PADDING);
}

void SceneView::PlaceChildren() {
    std::vector<Item> topLevel;
    for (const auto& object : scene.Objects()) {
        auto found = nodes.find(object.get());
        if (found == nodes.end()) {
            continue;
        }
        Node& node = found->second;
        Arrange(node, WantedItems(*object, node));
        // Objects at the top are the screens: each fills the window while it is shown.
        if (!object->Parent()) {
            topLevel.push_back({node.container, std::max(node.stretch, 1), {}});
        }
    }
    Arrange(rootNode, std::move(topLevel));
}

// The object's own controls, then its children in order. A row that holds buttons or other inputs
// centres everything on them (a text beside its buttons); a row of texts and panels reads from the top.
std::vector<SceneView::Item> SceneView::WantedItems(const SceneObject& object, const Node& node) const {
    struct Child {
        const Node* node;
        bool alone;  // no children of its own
    };
    std::vector<Child> children;
    for (const SceneObject* child : object.Children()) {
        auto found = nodes.find(child);
        if (found != nodes.end() && !found->second.overlay) {
            children.push_back({&found->second, child->Children().empty()});
        }
    }
    Qt::Alignment alignment;
    if (node.row) {
        bool inputs = node.hasInputs || std::any_of(children.begin(), children.end(),
                                                    [](const Child& c) { return c.node->hasInputs; });
        alignment = inputs ? Qt::AlignVCenter : Qt::AlignTop;
    } else if (node.centred) {
        alignment = Qt::AlignHCenter;
    }
    // The one control of a child that holds nothing else.
    auto lone = [&children](size_t i) -> QWidget* {
        bool single = i < children.size() && children[i].alone && children[i].node->controls.size() == 1;
        return single ? children[i].node->controls.front() : nullptr;
    };
    bool column = !node.row && node.columns == 0 && !node.scrolls;
    bool mainPlaced = false;
    std::vector<Item> wanted;
    for (QWidget* control : node.controls) {
        wanted.push_back({control, 0, alignment});
    }
    for (size_t i = 0; i < children.size(); ++i) {
        const Node& child = *children[i].node;
        auto* bar = dynamic_cast<QProgressBar*>(lone(i));
        auto* caption = bar ? dynamic_cast<TextLabel*>(lone(i + 1)) : nullptr;
        auto* stated = caption && column && i > 0 ? dynamic_cast<TextLabel*>(lone(i - 1)) : nullptr;
        if (stated) {
            wanted.push_back({child.container, 0, {}, Place::UnderLine, stated, caption});
        } else if (column && !mainPlaced && child.scrolls && child.stretch > 0) {
            wanted.push_back({child.container, 0, {}, Place::Main});
            mainPlaced = true;
        } else {
            // A box takes the width there is, up to its own most, in the middle.
            wanted.push_back({child.container, child.stretch, child.framed ? Qt::Alignment() : alignment});
        }
        if (caption) {
            wanted.push_back({children[++i].node->container, 0, {}, Place::InBar, bar, caption});
        }
    }
    return wanted;
}

void SceneView::Arrange(Node& node, std::vector<Item> wanted) {
    if (wanted == node.placed) {
        return;
    }
    for (const Item& item : node.placed) {
        Detach(item);
    }
    bool hasMain =
        std::any_of(wanted.begin(), wanted.end(), [](const Item& i) { return i.place == Place::Main; });
    if (hasMain && !node.priority) {
        MakePriorityColumn(node);
    }
    if (node.priority && !hasMain) {
        node.priority->SetMain(nullptr);
    }
    ClearLayout(*node.items);
    // A layout narrower than its room keeps to the left unless told otherwise: one that holds a box,
    // narrower for keeping to its reading width, stands in the middle.
    bool holdsBox = std::any_of(wanted.begin(), wanted.end(), [](const Item& item) {
        return item.place == Place::Layout && item.widget->property(BOX).toBool();
    });
    node.items->setAlignment(holdsBox ? Qt::AlignHCenter : Qt::Alignment());
    int laidOut = 0;
    bool anyStretch = false;
    for (const Item& item : wanted) {
        switch (item.place) {
            case Place::Layout:
                if (node.columns > 0) {
                    node.items->addWidget(item.widget);
                } else {
                    static_cast<QBoxLayout*>(node.items)
                        ->addWidget(item.widget, item.stretch, item.alignment);
                }
                ++laidOut;
                anyStretch = anyStretch || item.stretch > 0;
                break;
            case Place::Main:
                node.priority->SetMain(item.widget);
                break;
            case Place::UnderLine:
                static_cast<TextLabel*>(item.host)->SetInset(item.widget, item.caption);
                break;
            case Place::InBar:
                PutInBar(item);
                break;
        }
        // A widget that moved takes the font of where it landed (the compact side of a priority
        // column), which Qt leaves to the widget once it has been drawn.
        if (item.place != Place::InBar) {
            item.widget->setFont(QFont());
        }
    }
    // Objects keep to the start instead of spreading out, unless one asks for the spare room; an
    // object's own controls fill it.
    bool holdsObjects = laidOut > static_cast<int>(node.controls.size());
    if (node.columns == 0 && holdsObjects && !anyStretch) {
        static_cast<QBoxLayout*>(node.items)->addStretch(1);
        if (node.centred) {
            static_cast<QBoxLayout*>(node.items)->insertStretch(0, 1);
        }
    }
    node.placed = std::move(wanted);
}

// The column's layout gives way to one that puts its main part first; what the column held goes
// into a scrolling side.
void SceneView::MakePriorityColumn(Node& node) {
    ClearLayout(*node.items);
    delete node.items;
    QScrollArea* side = MakeSideArea();
    node.priority = new PriorityLayout(*node.inner, *side);
    auto* column = new QVBoxLayout(side->widget());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(node.spacing);
    node.items = column;
}

// Undoes what placing the item did beyond its parent's layout.
void SceneView::Detach(const Item& item) {
    switch (item.place) {
        case Place::Layout:
        case Place::Main:
            break;
        case Place::UnderLine:
            static_cast<TextLabel*>(item.host)->SetInset(nullptr, nullptr);
            break;
        case Place::InBar:
            item.host->layout()->removeWidget(item.widget);
            item.widget->setFont(QFont());
            item.caption->SetColours(Theme::TextPalette());
            Redraw(item.caption);
            break;
    }
}

// The caption sits in the middle of its bar, smaller, in colours that read on the bar.
void SceneView::PutInBar(const Item& item) {
    auto* bar = static_cast<QProgressBar*>(item.host);
    if (!bar->layout()) {
        auto* middle = new QHBoxLayout(bar);
        middle->setContentsMargins(BAR_PADDING, 0, BAR_PADDING, 0);
    }
    static_cast<QBoxLayout*>(bar->layout())->addWidget(item.widget, 0, Qt::AlignCenter);
    item.widget->setFont(Theme::Font(Theme::CAPTION_FONT_PX));
    item.caption->SetColours(Theme::CaptionPalette(bar->objectName()));
    Redraw(item.caption);
}

void SceneView::Redraw(const QWidget* control) {
    for (ControlBinding& binding : bindings) {
        if (binding.Control() == control) {
            binding.Redraw();
        }
    }
}

// An overlay covers its parent's whole area, over the parent's other children; the parent's layout
// leaves it out (WantedItems), so it takes no room there.
void SceneView::RaiseOverlays() {
    for (auto& [object, node] : nodes) {
        auto parent = nodes.find(object->Parent());
        if (node.overlay && parent != nodes.end()) {
            OverlayFit::Cover(*parent->second.inner, *node.container);
        }
    }
}

void SceneView::ShowActiveNodes() {
    const auto& objects = scene.Objects();
    for (auto& [object, node] : nodes) {
        node.showsSomething = !node.controls.empty();
    }
    // Children come after their parents in the scene's list, so one backward pass lifts the flag.
    for (auto object = objects.rbegin(); object != objects.rend(); ++object) {
        auto found = nodes.find(object->get());
        if (found == nodes.end() || !found->second.showsSomething) {
            continue;
        }
        auto parent = nodes.find((*object)->Parent());
        if (parent != nodes.end()) {
            parent->second.showsSomething = true;
        }
    }
    // A modal overlay that shows is all of its parent there is to see and use meanwhile.
    std::unordered_set<const SceneObject*> covered;
    for (const auto& [object, node] : nodes) {
        if (node.modal && object->ActiveSelf() && node.showsSomething && object->Parent()) {
            covered.insert(object->Parent());
        }
    }
    for (const auto& object : objects) {
        auto found = nodes.find(object.get());
        if (found != nodes.end()) {
            const Node& node = found->second;
            bool underOverlay = !node.overlay && covered.contains(object->Parent());
            node.container->setVisible(object->ActiveSelf() && node.showsSomething && !underOverlay);
        }
    }
}

// Tab goes through the controls in the order the scene lists them, which is how each screen reads;
// an overlay's come first among its parent's, as it lies over the rest while it is open.
void SceneView::OrderTabs() {
    std::vector<QWidget*> stops;
    for (const auto& object : scene.Objects()) {
        if (!object->Parent()) {
            CollectTabStops(*object, stops);
        }
    }
    for (size_t i = 1; i < stops.size(); ++i) {
        QWidget::setTabOrder(stops[i - 1], stops[i]);
    }
}

void SceneView::CollectTabStops(const SceneObject& object, std::vector<QWidget*>& stops) const {
    auto found = nodes.find(&object);
    if (found == nodes.end()) {
        return;
    }
    for (QWidget* control : found->second.controls) {
        if (control->focusPolicy() & Qt::TabFocus) {
            stops.push_back(control);
        }
    }
    std::vector<const SceneObject*> children(object.Children().begin(), object.Children().end());
    std::stable_partition(children.begin(), children.end(), [this](const SceneObject* child) {
        auto node = nodes.find(child);
        return node != nodes.end() && node->second.overlay;
    });
    for (const SceneObject* child : children) {
        CollectTabStops(*child, stops);
    }
}
