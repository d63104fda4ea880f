/*
 * Lays items out row by row in columns that all rows share. PlanFor() turns a width into a column
 * count, column widths and row heights; heightForWidth() adds that plan up and setGeometry()
 * places items by it, so the height promised and the height used agree at the same width. Empty
 * items, such as hidden widgets, are left out of the plan and take neither cell nor gap. Plans are
 * not kept: a change to the items needs just invalidate() for Qt to ask again.
 */
#include "app/view/WrapGrid.h"

#include <algorithm>
#include <numeric>

#include <QWidget>

namespace {
int Sum(const std::vector<int>& values) {
    return std::accumulate(values.begin(), values.end(), 0);
}

// The width must be the cell's final one, since a wrapping text grows taller as its cell narrows.
int HeightAt(QLayoutItem* item, int width) {
    int height = item->hasHeightForWidth() ? item->heightForWidth(width) : item->sizeHint().height();
    return std::max(height, item->minimumSize().height());
}

// Buttons, boxes and fields keep their height: a row that holds one lines everything up on its
// middle (a text beside its buttons), as a row of the scene does; other rows read from the top.
bool HoldsInput(QLayoutItem* item) {
    QWidget* widget = item->widget();
    QLayout* inside = widget ? widget->layout() : item->layout();
    // Fixed and Maximum are the policies without GrowFlag. Otherwise the search goes on through
    // nested layouts at any depth.
    if (widget && !(widget->sizePolicy().verticalPolicy() & QSizePolicy::GrowFlag)) {
        return true;
    }
    for (int i = 0; inside && i < inside->count(); ++i) {
        if (HoldsInput(inside->itemAt(i))) {
            return true;
        }
    }
    return false;
}

QRect Centred(QLayoutItem* item, const QRect& cell) {
    if (item->expandingDirections() & Qt::Vertical) {
        return cell;
    }
    // An item 24 high in a cell 40 high starts 8 below the cell's top; one taller than the cell is
    // cut to it.
    int height = std::min(cell.height(), HeightAt(item, cell.width()));
    return QRect(cell.x(), cell.y() + (cell.height() - height) / 2, cell.width(), height);
}

// Raises the narrowest columns together until `room` is used: the columns come out as even as
// their contents allow.
void ShareOut(std::vector<int>& widths, int room) {
    // Widths 50, 80 and 120 in a room of 300 leave 50 spare: the first rises by 30 to 80, then the
    // first two rise by 10 each, giving 90, 90 and 120. Without spare room nothing changes;
    // columns are never narrowed.
    int spare = room - Sum(widths);
    while (spare > 0) {
        int lowest = *std::min_element(widths.begin(), widths.end());
        std::vector<size_t> low;
        // Stays at `room` when all columns are equal, so that the spare width alone limits the
        // step.
        int next = room;
        for (size_t i = 0; i < widths.size(); ++i) {
            if (widths[i] == lowest) {
                low.push_back(i);
            } else {
                next = std::min(next, widths[i]);
            }
        }
        int step = std::min(spare / static_cast<int>(low.size()), next - lowest);
        if (step == 0) {
            // Less than a pixel each: the first columns take one more.
            for (size_t i = 0; i < low.size() && spare > 0; ++i, --spare) {
                ++widths[low[i]];
            }
            return;
        }
        for (size_t i : low) {
            widths[i] += step;
        }
        spare -= step * static_cast<int>(low.size());
    }
}
}  // namespace

// At least one column, because the item index is divided by the column count.
WrapGrid::WrapGrid(QWidget* parent, int maxColumns) : QLayout(parent), maxColumns(std::max(1, maxColumns)) {}

// The layout owns its items, but deleting the item of a widget leaves the widget to its parent.
WrapGrid::~WrapGrid() {
    for (QLayoutItem* item : items) {
        delete item;
    }
}

void WrapGrid::addItem(QLayoutItem* item) {
    items.push_back(item);
    invalidate();
}

QLayoutItem* WrapGrid::itemAt(int index) const {
    // Qt walks a layout until it gets null, so an index past the end must be answered, not
    // asserted.
    return index >= 0 && index < count() ? items[static_cast<size_t>(index)] : nullptr;
}

QLayoutItem* WrapGrid::takeAt(int index) {
    if (index < 0 || index >= count()) {
        return nullptr;
    }
    QLayoutItem* item = items[static_cast<size_t>(index)];
    items.erase(items.begin() + index);
    invalidate();
    // From here the item belongs to the caller; the destructor no longer sees it.
    return item;
}

int WrapGrid::count() const {
    return static_cast<int>(items.size());
}

int WrapGrid::Gap() const {
    // A negative spacing counts as none.
    return std::max(0, spacing());
}

std::vector<QLayoutItem*> WrapGrid::Shown() const {
    std::vector<QLayoutItem*> shown;
    std::copy_if(items.begin(), items.end(), std::back_inserter(shown),
                 [](QLayoutItem* item) { return !item->isEmpty(); });
    return shown;
}

// Each column's width: what its widest item would like, or the least it can take.
std::vector<int> WrapGrid::ColumnWidths(const std::vector<QLayoutItem*>& shown, int columns, bool wanted) {
    std::vector<int> widths(static_cast<size_t>(columns), 0);
    for (size_t i = 0; i < shown.size(); ++i) {
        QSize size = wanted ? shown[i]->sizeHint() : shown[i]->minimumSize();
        // Items go round the columns: with two columns, items 0, 2 and 4 share the first.
        int& width = widths[i % static_cast<size_t>(columns)];
        width = std::max(width, size.width());
    }
    return widths;
}

// The most columns whose items all get the width they would like; one when even that is too wide.
int WrapGrid::ColumnsAt(int width) const {
    std::vector<QLayoutItem*> shown = Shown();
    int most = std::min(maxColumns, std::max(1, static_cast<int>(shown.size())));
    // Each count is measured afresh, as it puts other items together in a column. Four items of
    // 100 with gaps of 10 need 430 in four columns and 320 in three, so a width of 350 gives
    // three.
    for (int columns = most; columns > 1; --columns) {
        if (Sum(ColumnWidths(shown, columns, true)) + (columns - 1) * Gap() <= width) {
            return columns;
        }
    }
    return 1;
}

WrapGrid::Plan WrapGrid::PlanFor(int width) const {
    Plan plan{Shown(), {}, {}};
    int columns = ColumnsAt(width);
    // Gaps come off first; the column widths share what is left, and a width below zero counts as
    // zero.
    int room = std::max(0, width - (columns - 1) * Gap());
    // A single column takes the whole room even if its items would like more, which is how a
    // narrow window is kept to.
    if (columns == 1) {
        plan.widths = {room};
    } else {
        plan.widths = ColumnWidths(plan.shown, columns, true);
        ShareOut(plan.widths, room);
    }
    for (size_t i = 0; i < plan.shown.size(); ++i) {
        size_t row = i / static_cast<size_t>(columns);
        // A row is opened by its first item, so a grid without items has no rows.
        if (row == plan.heights.size()) {
            plan.heights.push_back(0);
        }
        int cell = plan.widths[i % static_cast<size_t>(columns)];
        plan.heights[row] = std::max(plan.heights[row], HeightAt(plan.shown[i], cell));
    }
    return plan;
}

int WrapGrid::heightForWidth(int width) const {
    QMargins margins = contentsMargins();
    // The width includes the margins, while PlanFor() wants the room between them.
    Plan plan = PlanFor(width - margins.left() - margins.right());
    int rows = static_cast<int>(plan.heights.size());
    return Sum(plan.heights) + std::max(0, rows - 1) * Gap() + margins.top() + margins.bottom();
}

QSize WrapGrid::sizeHint() const {
    std::vector<QLayoutItem*> shown = Shown();
    int columns = std::min(maxColumns, std::max(1, static_cast<int>(shown.size())));
    QMargins margins = contentsMargins();
    int width =
        Sum(ColumnWidths(shown, columns, true)) + (columns - 1) * Gap() + margins.left() + margins.right();
    // At this width ColumnsAt() finds the same number of columns again, since an exact fit counts
    // as fitting.
    return {width, heightForWidth(width)};
}

// The height covers the tallest single item, not the stacked rows; what those need depends on the
// width and comes from heightForWidth().
QSize WrapGrid::minimumSize() const {
    QSize least;
    for (QLayoutItem* item : Shown()) {
        least = least.expandedTo(item->minimumSize());
    }
    QMargins margins = contentsMargins();
    return least.grownBy(margins);
}

Qt::Orientations WrapGrid::expandingDirections() const {
    Qt::Orientations directions;
    for (QLayoutItem* item : Shown()) {
        directions |= item->expandingDirections();
    }
    return directions;
}

void WrapGrid::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    QRect inside = rect.marginsRemoved(contentsMargins());
    Plan plan = PlanFor(inside.width());
    size_t columns = plan.widths.size();
    // The spare height goes to the rows with something that grows.
    std::vector<size_t> growing;
    for (size_t row = 0; row < plan.heights.size(); ++row) {
        // The last row may be short, so its end is bounded by the items there are.
        for (size_t i = row * columns; i < std::min(plan.shown.size(), (row + 1) * columns); ++i) {
            if (plan.shown[i]->expandingDirections() & Qt::Vertical) {
                growing.push_back(row);
                break;
            }
        }
    }
    int used = Sum(plan.heights) + std::max(0, static_cast<int>(plan.heights.size()) - 1) * Gap();
    int spare = inside.height() - used;
    for (size_t k = 0; spare > 0 && k < growing.size(); ++k) {
        // Dividing by the rows still to be served leaves no pixel over: 10 among three rows goes
        // out as 3, 3 and 4.
        int share = spare / static_cast<int>(growing.size() - k);
        plan.heights[growing[k]] += share;
        spare -= share;
    }
    int y = inside.y();
    for (size_t row = 0; row < plan.heights.size(); ++row) {
        size_t first = row * columns, end = std::min(plan.shown.size(), first + columns);
        bool centred = std::any_of(plan.shown.begin() + first, plan.shown.begin() + end, HoldsInput);
        int x = inside.x();
        for (size_t i = first; i < end; ++i) {
            int width = plan.widths[i - first];
            QRect cell(x, y, width, plan.heights[row]);
            plan.shown[i]->setGeometry(centred ? Centred(plan.shown[i], cell) : cell);
            x += width + Gap();
        }
        y += plan.heights[row] + Gap();
    }
}
