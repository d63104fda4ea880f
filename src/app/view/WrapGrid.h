// A grid of at most so many columns that takes as many as the width holds, row by row, so nothing
// runs past a narrow window; spare width evens the columns out, spare height goes to what grows.
#pragma once

#include <QLayout>
#include <vector>

class WrapGrid : public QLayout {
public:
    WrapGrid(QWidget* parent, int maxColumns);
    ~WrapGrid() override;

    // How many columns the items stand in at that width.
    int ColumnsAt(int width) const;

    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override;
    // Every column at the width its items would like.
    QSize sizeHint() const override;
    // One column, as narrow as its narrowest-possible item allows.
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    Qt::Orientations expandingDirections() const override;
    void setGeometry(const QRect& rect) override;

private:
    // Where the cells fall at one width.
    struct Plan {
        std::vector<QLayoutItem*> shown;
        std::vector<int> widths;   // per column
        std::vector<int> heights;  // per row
    };
    Plan PlanFor(int width) const;
    std::vector<QLayoutItem*> Shown() const;
    static std::vector<int> ColumnWidths(const std::vector<QLayoutItem*>& shown, int columns, bool wanted);
    int Gap() const;

    std::vector<QLayoutItem*> items;
    int maxColumns;
};
