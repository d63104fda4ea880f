// Room by priority on a screen with one part that matters most (the battle log): that part gets at
// least half of the height and the rest sits above it, compact, scrolling within its room when it
// needs more; on a wide window the rest stands beside it instead. Both keep a readable width.
#pragma once

#include <QLayout>
#include <QScrollArea>

class PriorityLayout : public QLayout {
public:
    // Lays out in `parent`; `side` holds the rest, in its own scroll area.
    PriorityLayout(QWidget& parent, QScrollArea& side);
    ~PriorityLayout() override;

    // The part with the priority; null: the rest has all the room.
    void SetMain(QWidget* main);
    // Whether the rest stands beside the main part at the width laid out last.
    bool Wide() const { return wide; }

    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;
    // Items come through the constructor and SetMain; one added otherwise takes the main place.
    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override;
    // The side's content asking for a new layout lays the two parts out again.
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The main part's least share of the height when the rest is above it.
    static constexpr double MAIN_SHARE = 0.56;
    // Widest a column of text and bars gets.
    static constexpr int COLUMN_MAX_WIDTH = 720;
    // The rest beside the main part.
    static constexpr int SIDE_WIDTH = 520;
    static constexpr int MAIN_MIN_WIDTH = 420;
    static constexpr int GAP = 8;

private:
    QLayoutItem* const* Slot(int index) const;
    int SideHeightFor(int width) const;
    void SetWide(bool value);

    QScrollArea& side;
    QLayoutItem* sideItem;
    QLayoutItem* mainItem = nullptr;
    bool wide = false;
};
