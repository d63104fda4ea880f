#include "app/view/PriorityLayout.h"

#include <QEvent>
#include <QScrollBar>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <utility>

#include "app/view/Theme.h"

namespace {

constexpr int WIDE_MIN_WIDTH =
    PriorityLayout::SIDE_WIDTH + PriorityLayout::GAP + PriorityLayout::MAIN_MIN_WIDTH;
// Least room the rest keeps above the main part: a line to show there is more.
constexpr int SIDE_MIN_HEIGHT = 40;

}  // namespace

PriorityLayout::PriorityLayout(QWidget& parent, QScrollArea& side) : QLayout(&parent), side(side) {
    setContentsMargins(0, 0, 0, 0);
    addChildWidget(&side);
    sideItem = new QWidgetItem(&side);
    // Set on what the area scrolls, not the area: the style sheet's rules for the area's inside
    // would keep the application's font there.
    side.widget()->setFont(Theme::Font(Theme::COMPACT_FONT_PX));
    // The side's size hint stays that of a scroll area when its content grows: watch the content.
    side.widget()->installEventFilter(this);
}

bool PriorityLayout::eventFilter(QObject* watched, QEvent* event) {
    if (watched == side.widget() && event->type() == QEvent::LayoutRequest) {
        invalidate();
    }
    return QLayout::eventFilter(watched, event);
}

PriorityLayout::~PriorityLayout() {
    delete sideItem;
    delete mainItem;
}

void PriorityLayout::SetMain(QWidget* main) {
    if (mainItem && mainItem->widget() == main) {
        return;
    }
    delete mainItem;
    mainItem = nullptr;
    if (main) {
        addChildWidget(main);
        mainItem = new QWidgetItem(main);
    }
    invalidate();
}

QSize PriorityLayout::sizeHint() const {
    QSize sideHint = side.widget() ? side.widget()->sizeHint() : QSize();
    QSize mainHint = mainItem ? mainItem->sizeHint() : QSize();
    return QSize(std::max(sideHint.width(), mainHint.width()), sideHint.height() + GAP + mainHint.height());
}

// Narrow enough for a phone held upright, low enough that only the two parts' own scrolling is
// needed: the window's scroll bar never shows for this screen.
QSize PriorityLayout::minimumSize() const {
    int sideWidth = side.widget() ? side.widget()->minimumSizeHint().width() : 0;
    sideWidth += side.verticalScrollBar()->sizeHint().width();
    QSize main = mainItem ? mainItem->minimumSize() : QSize();
    return QSize(std::max(sideWidth, main.width()), SIDE_MIN_HEIGHT + GAP + main.height());
}

void PriorityLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    bool sideShown = !side.isHidden() && side.widget();
    bool mainShown = mainItem && !mainItem->isEmpty();
    SetWide(mainShown && sideShown && rect.width() >= WIDE_MIN_WIDTH);
    if (wide) {
        int mainWidth = std::min(COLUMN_MAX_WIDTH, rect.width() - SIDE_WIDTH - GAP);
        int left = rect.x() + (rect.width() - SIDE_WIDTH - GAP - mainWidth) / 2;
        side.setGeometry(left, rect.y(), SIDE_WIDTH, rect.height());
        mainItem->setGeometry(QRect(left + SIDE_WIDTH + GAP, rect.y(), mainWidth, rect.height()));
        return;
    }
    int width = std::min(COLUMN_MAX_WIDTH, rect.width());
    int left = rect.x() + (rect.width() - width) / 2;
    if (!mainShown) {
        side.setGeometry(left, rect.y(), width, rect.height());
        return;
    }
    int sideHeight = 0;
    if (sideShown) {
        int room = rect.height() - GAP - static_cast<int>(std::ceil(rect.height() * MAIN_SHARE));
        sideHeight = std::clamp(SideHeightFor(width), 0, std::max(0, room));
        side.setGeometry(left, rect.y(), width, sideHeight);
    }
    int mainTop = sideHeight > 0 ? sideHeight + GAP : 0;
    mainItem->setGeometry(QRect(left, rect.y() + mainTop, width, rect.height() - mainTop));
}

void PriorityLayout::addItem(QLayoutItem* item) {
    delete mainItem;
    mainItem = item;
    invalidate();
}

// The items in order, side first, counting only those still held.
QLayoutItem* PriorityLayout::itemAt(int index) const {
    QLayoutItem* const* slot = Slot(index);
    return slot ? *slot : nullptr;
}

QLayoutItem* PriorityLayout::takeAt(int index) {
    QLayoutItem** slot = const_cast<QLayoutItem**>(Slot(index));
    return slot ? std::exchange(*slot, nullptr) : nullptr;
}

int PriorityLayout::count() const {
    return (sideItem ? 1 : 0) + (mainItem ? 1 : 0);
}

QLayoutItem* const* PriorityLayout::Slot(int index) const {
    for (QLayoutItem* const* slot : {&sideItem, &mainItem}) {
        if (*slot && index-- == 0) {
            return slot;
        }
    }
    return nullptr;
}

int PriorityLayout::SideHeightFor(int width) const {
    QWidget* content = side.widget();
    return content->hasHeightForWidth() ? content->heightForWidth(width) : content->sizeHint().height();
}

// Above the main part the rest is compact; beside it there is room for the full size.
void PriorityLayout::SetWide(bool value) {
    if (value != wide) {
        wide = value;
        side.widget()->setFont(Theme::Font(wide ? Theme::FONT_PX : Theme::COMPACT_FONT_PX));
    }
}
