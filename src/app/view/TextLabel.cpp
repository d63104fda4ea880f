#include "app/view/TextLabel.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTextOption>
#include <algorithm>
#include <cmath>

namespace {

// Enough for the widths of one layout pass; a window being resized brings new ones all the time.
constexpr size_t MAX_KNOWN_WIDTHS = 8;
constexpr int MIN_WRAP_WIDTH = 40;

int Ceil(qreal value) {
    return static_cast<int>(std::ceil(value));
}

}  // namespace

TextLabel::TextLabel(QWidget* parent) : QWidget(parent) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    document.setDocumentMargin(0);
    document.setUndoRedoEnabled(false);
    QTextOption option = document.defaultTextOption();
    // Long numbers and names break anywhere rather than run out of a narrow window.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document.setDefaultTextOption(option);
    document.setDefaultFont(font());
}

void TextLabel::SetHtml(const QString& value) {
    if (value == html) {
        return;
    }
    html = value;
    document.setHtml(html);
    Forget();
    updateGeometry();
    update();
}

// Every change of the width lays the whole text out again, so it changes only when it must.
void TextLabel::LayOutAt(qreal width) const {
    if (width != document.textWidth()) {
        document.setTextWidth(width);
    }
}

int TextLabel::heightForWidth(int width) const {
    auto known =
        std::find_if(heights.begin(), heights.end(), [width](const auto& h) { return h.first == width; });
    if (known != heights.end()) {
        return known->second;
    }
    QMargins margins = contentsMargins();
    LayOutAt(std::max(0, width - margins.left() - margins.right()));
    int height = Ceil(document.size().height()) + margins.top() + margins.bottom();
    if (heights.size() == MAX_KNOWN_WIDTHS) {
        heights.erase(heights.begin());
    }
    heights.emplace_back(width, height);
    return height;
}

QSize TextLabel::sizeHint() const {
    if (!natural.isValid()) {
        LayOutAt(-1);
        QMargins margins = contentsMargins();
        natural = QSize(Ceil(document.idealWidth()) + margins.left() + margins.right(),
                        Ceil(document.size().height()) + margins.top() + margins.bottom());
    }
    return natural;
}

QSize TextLabel::minimumSizeHint() const {
    QSize hint = sizeHint();
    return QSize(std::min(hint.width(), MIN_WRAP_WIDTH), std::min(hint.height(), fontMetrics().height()));
}

void TextLabel::paintEvent(QPaintEvent* event) {
    QRect area = contentsRect();
    LayOutAt(area.width());
    QPainter painter(this);
    painter.translate(area.topLeft());
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = palette();
    // Only the lines in view are drawn: most of a long log lies outside its scroll area.
    context.clip = event->rect().translated(-area.topLeft());
    painter.setClipRect(context.clip);
    document.documentLayout()->draw(&painter, context);
}

void TextLabel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        document.setDefaultFont(font());
        Forget();
        updateGeometry();
    }
    QWidget::changeEvent(event);
}

void TextLabel::Forget() {
    heights.clear();
    natural = QSize();
}
