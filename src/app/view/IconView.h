// A picture of the game drawn from its SVG at any size: on a tile framed in its colour (dimmed when
// that is translucent) with badges on its right corners, or alone; without an SVG, the bare tile.
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

class Image;

class IconView : public QWidget {
public:
    explicit IconView(QWidget* parent);

    // Takes what to draw from the game's picture.
    void Show(const Image& image);
    // What it draws: the picture's name, the frame as the window shows it, and the badges.
    const QString& Sprite() const { return sprite; }
    QColor Frame() const;
    const QString& UpperBadge() const { return upperBadge; }
    const QString& LowerBadge() const { return lowerBadge; }

    QSize sizeHint() const override { return {side, side}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void PaintTile(QPainter& painter, const QRectF& box) const;
    void PaintBadge(QPainter& painter, const QString& text, const QColor& ink, bool upper) const;

    QString sprite;
    QColor colour;
    bool framed = true;
    QString upperBadge;
    QString lowerBadge;
    int side = 0;
};
