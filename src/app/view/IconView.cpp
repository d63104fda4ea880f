#include "app/view/IconView.h"

#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <algorithm>

#include "app/view/Pictures.h"
#include "app/view/Theme.h"
#include "core/Image.h"

namespace {
// How much of the frame's colour the tile under the picture takes: enough to tell rarities apart
// at a glance, little enough that the picture stands out of it.
constexpr double TILE_TINT = 0.22;
constexpr double FRAME_WIDTH = 2.0;
constexpr double PICTURE_INSET = 0.14;  // of the side, all round, inside the frame
constexpr double BADGE_HEIGHT = 0.36;   // of the side
constexpr int BADGE_MIN_PX = 10;

QColor Mix(const QColor& under, const QColor& over, double share) {
    auto mix = [share](double a, double b) { return a * (1 - share) + b * share; };
    return QColor::fromRgbF(mix(under.redF(), over.redF()), mix(under.greenF(), over.greenF()),
                            mix(under.blueF(), over.blueF()));
}

QColor ToQColor(const Color& colour) {
    return QColor::fromRgbF(std::clamp(colour.r, 0.0f, 1.0f), std::clamp(colour.g, 0.0f, 1.0f),
                            std::clamp(colour.b, 0.0f, 1.0f), std::clamp(colour.a, 0.0f, 1.0f));
}
}  // namespace

IconView::IconView(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void IconView::Show(const Image& image) {
    setVisible(image.Shown());
    sprite = QString::fromStdString(image.Sprite());
    colour = ToQColor(image.GetColor());
    framed = image.Framed();
    upperBadge = QString::fromStdString(image.UpperBadge());
    lowerBadge = QString::fromStdString(image.LowerBadge());
    if (image.Size() != side) {
        side = std::max(1, image.Size());
        setFixedSize(side, side);
    }
    update();
}

// The colour the game gave, as the panel's text palette shows it: a black Common item's frame
// must not vanish into the dark panel either.
QColor IconView::Frame() const {
    QColor opaque = colour;
    opaque.setAlpha(255);
    return Theme::TextPalette().Display(opaque);
}

void IconView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(colour.alphaF());
    QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    QSvgRenderer* picture = Pictures::Find(sprite);
    if (!framed) {
        if (picture) {
            picture->render(&painter, box);
        }
        return;
    }
    PaintTile(painter, box);
    if (picture) {
        double inset = side * PICTURE_INSET;
        picture->render(&painter, box.adjusted(inset, inset, -inset, -inset));
    }
    painter.setOpacity(1);
    PaintBadge(painter, upperBadge, Qt::white, true);
    PaintBadge(painter, lowerBadge, Theme::StarColour(), false);
}

void IconView::PaintTile(QPainter& painter, const QRectF& box) const {
    double radius = std::max(3.0, side / 8.0);
    QColor frame = Frame();
    painter.setPen(QPen(frame, FRAME_WIDTH));
    painter.setBrush(Mix(Theme::TileBackground(), frame, TILE_TINT));
    double half = FRAME_WIDTH / 2;
    painter.drawRoundedRect(box.adjusted(half, half, -half, -half), radius, radius);
}

// A small dark pill on the corner, as wide as its text and never wider than the picture.
void IconView::PaintBadge(QPainter& painter, const QString& text, const QColor& ink, bool upper) const {
    if (text.isEmpty()) {
        return;
    }
    QFont font = Theme::Font(std::max(BADGE_MIN_PX, static_cast<int>(side * BADGE_HEIGHT * 0.8)));
    font.setBold(true);
    painter.setFont(font);
    QFontMetrics metrics(font);
    int height = metrics.height();
    QString shown = metrics.elidedText(text, Qt::ElideRight, side - 4);
    int width = std::min(side, metrics.horizontalAdvance(shown) + 6);
    QRectF pill(side - width, upper ? 0 : side - height, width, height);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::BadgeBackground());
    painter.drawRoundedRect(pill, height / 2.0, height / 2.0);
    painter.setPen(ink);
    painter.drawText(pill, Qt::AlignCenter, shown);
}
