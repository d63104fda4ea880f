#include "app/view/TextLabel.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "app/view/RichTextHtml.h"
#include "app/view/Theme.h"

namespace {

// Enough for the widths of one layout pass; a window being resized brings new ones all the time.
constexpr size_t MAX_KNOWN_WIDTHS = 8;
constexpr int MIN_WRAP_WIDTH = 40;
// Room above and below a widget laid out inside a text.
constexpr int INSET_MARGIN = 2;

int Ceil(qreal value) {
    return static_cast<int>(std::ceil(value));
}

// Where the line after the one at `line` starts; -1 when it is the last.
int StartAfterLine(const QString& text, int line) {
    int position = 0;
    for (int i = 0; i <= line; ++i) {
        position = text.indexOf('\n', position);
        if (position < 0) {
            return -1;
        }
        ++position;
    }
    return position < text.size() ? position : -1;
}

// The lines of a text, without their breaks: as many as its laid-out document has blocks.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    for (size_t start = 0;;) {
        size_t end = text.find('\n', start);
        lines.push_back(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) {
            return lines;
        }
        start = end + 1;
    }
}

// Line breaks in a text: its laid-out document has one block more.
size_t Breaks(std::string_view text) {
    return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

// When `now` is whole lines put before what is left of `before` once lines at its end are gone,
// the length of the lines put in front; something of `before` must be left.
std::optional<size_t> FrontLinesAdded(std::string_view before, std::string_view now) {
    for (size_t front = 0; front < now.size();) {
        std::string_view kept = now.substr(front);
        if (before.starts_with(kept) && (kept.size() == before.size() || kept.back() == '\n')) {
            return front;
        }
        size_t lineBreak = now.find('\n', front);
        if (lineBreak == std::string_view::npos) {
            break;
        }
        front = lineBreak + 1;
    }
    return std::nullopt;
}

// Where the reader's lines start in `now` when lines arrived above them: the part of `now` before
// the start of `before` (which may have lost lines at its end); 0 when the text changed otherwise.
int InsertedAbove(const QString& before, const QString& now) {
    for (int start = 0; start < now.size();) {
        if (before.startsWith(QStringView(now).mid(start))) {
            return start;
        }
        int lineBreak = now.indexOf('\n', start);
        if (lineBreak < 0) {
            break;
        }
        start = lineBreak + 1;
    }
    return 0;
}

void Prepare(QTextDocument& document, const QFont& font) {
    document.setDocumentMargin(0);
    document.setUndoRedoEnabled(false);
    QTextOption option = document.defaultTextOption();
    // Long numbers and names break anywhere rather than run out of a narrow window.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // The game's texts read left to right: no block's text is searched for its direction each time
    // the document is laid out again.
    option.setTextDirection(Qt::LeftToRight);
    document.setDefaultTextOption(option);
    document.setDefaultFont(font);
}

// Takes the text after the start of the block that holds the `breaks`th line break from the end.
void EraseLastLines(QTextDocument& document, size_t breaks) {
    QTextCursor cursor(&document);
    cursor.setPosition(
        document.findBlockByNumber(document.blockCount() - 1 - static_cast<int>(breaks)).position());
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

}  // namespace

TextLabel::TextLabel(QWidget* parent) : QWidget(parent), colours(&Theme::TextPalette()) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    Prepare(document, font());
    Prepare(measure, font());
}

void TextLabel::Show(const std::string& text, bool richText, const QColor& base) {
    bool sameLook = richText == source.richText && base == source.base && colours == source.colours;
    if (sameLook && text == source.text) {
        return;
    }
    if (sameLook) {
        if (std::optional<size_t> front = FrontLinesAdded(source.text, text)) {
            size_t backBreaks = Breaks(std::string_view(source.text).substr(text.size() - *front));
            if (ShowEnds(text, *front, backBreaks)) {
                source.text = text;
                return;
            }
        }
        if (ShowChangedLines(text)) {
            source.text = text;
            return;
        }
    }
    source = {text, richText, base, colours};
    ShowWhole();
}

void TextLabel::ShowWhole() {
    std::optional<Reading> reading = ReadingBefore();
    QString before = reading ? PlainText() : QString();
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    Write(cursor, source.text);
    cursor.endEditBlock();
    unwrappedLines.clear();
    Shown(reading, reading ? InsertedAbove(before, PlainText()) : 0);
}

// The lines written keep their shaped glyphs once laid out, so that drawing them and laying them out
// at another width shape them no more.
void TextLabel::Write(QTextCursor& cursor, std::string_view text) const {
    int first = cursor.blockNumber();
    RichTextHtml::Insert(cursor, text, source.richText, source.base, *colours);
    for (QTextBlock block = cursor.document()->findBlockByNumber(first); block.isValid();
         block = block.next()) {
        block.layout()->setCacheEnabled(true);
        if (block == cursor.block()) {
            break;
        }
    }
}

// The document holds one block per line of the text shown, laid out from its own markup.
bool TextLabel::HoldsLines(const std::string& text) const {
    return document.blockCount() == static_cast<int>(Breaks(text)) + 1;
}

// The lines in between stay laid out as they are. False, with nothing changed, when the new lines
// would colour those after them or the documents do not hold the lines they should.
bool TextLabel::ShowEnds(const std::string& text, size_t front, size_t backBreaks) {
    std::string_view lines(text.data(), front);
    if (!RichTextHtml::ClosesItsColours(lines, source.richText) || !HoldsLines(source.text)) {
        return false;
    }
    int addedBreaks = static_cast<int>(Breaks(lines));
    std::optional<Reading> reading = ReadingBefore();
    bool shortened = text.size() - front < source.text.size();
    ForgetUnwrappedEnds(front > 0 ? addedBreaks : 0, shortened ? backBreaks : 0, document.blockCount());
    if (shortened) {
        EraseLastLines(document, backBreaks);
    }
    if (front > 0) {
        QTextCursor cursor(&document);
        cursor.beginEditBlock();
        Write(cursor, lines);
        cursor.endEditBlock();
    }
    if (!HoldsLines(text)) {
        source.text = text;
        ShowWhole();
        return true;
    }
    int inserted = document.findBlockByNumber(addedBreaks).position();
    if (!Opaque()) {
        Shown(reading, inserted);
        return true;
    }
    // What is drawn of the lines that stayed moves down by the height of the new ones, and only the
    // new lines and what the text no longer covers are drawn.
    LayOutAt(contentsRect().width());
    int moved = inserted > 0 ? LabelY(TopOf(inserted)) - LabelY(0) : 0;
    int bottom = LabelY(Ceil(document.size().height()));
    Shown(reading, inserted, false);
    scroll(0, moved);
    update(QRect(0, bottom, width(), std::max(0, height() - bottom)));
    return true;
}

// A text of as many lines as before, each closing the colours it opens (a panel of figures): only
// the lines that changed are laid out again, and drawn again, unless the text's height changed or
// the widget inside it moved to another line.
bool TextLabel::ShowChangedLines(const std::string& text) {
    if (!HoldsLines(source.text) || Breaks(text) != Breaks(source.text)) {
        return false;
    }
    std::vector<std::string_view> before = Lines(source.text), now = Lines(text);
    for (size_t i = 0; i < now.size(); ++i) {
        if (!RichTextHtml::ClosesItsColours(before[i], source.richText) ||
            !RichTextHtml::ClosesItsColours(now[i], source.richText)) {
            return false;
        }
    }
    if (ReadingBefore()) {
        return false;  // a scrolled text keeps its reader's place the whole way
    }
    LayOutAt(contentsRect().width());
    int heightBefore = Ceil(document.size().height());
    int insetLineBefore = insetLine;
    std::vector<int> changed;
    for (size_t i = 0; i < now.size(); ++i) {
        if (now[i] == before[i]) {
            continue;
        }
        changed.push_back(static_cast<int>(i));
        QTextCursor cursor(document.findBlockByNumber(static_cast<int>(i)));
        cursor.beginEditBlock();
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        Write(cursor, now[i]);
        cursor.endEditBlock();
        if (i < unwrappedLines.size()) {
            unwrappedLines[i].reset();
        }
    }
    if (!HoldsLines(text)) {
        source.text = text;
        ShowWhole();
        return true;
    }
    Shown(std::nullopt, 0, false);
    LayOutAt(contentsRect().width());
    if (Ceil(document.size().height()) != heightBefore || insetLine != insetLineBefore) {
        update();
        return true;
    }
    for (int line : changed) {
        QRectF box = document.documentLayout()->blockBoundingRect(document.findBlockByNumber(line));
        update(QRect(0, LabelY(static_cast<int>(box.top())), width(), Ceil(box.height()) + 1));
    }
    return true;
}

// After a change of the text: sizes, the widget inside and the reader's place follow it, and the
// text is drawn again unless the caller draws what changed.
void TextLabel::Shown(std::optional<Reading> reading, int inserted, bool drawAll) {
    Forget();
    FollowCaption();
    if (reading) {
        KeepReaderAfter(*reading, inserted);
    }
    if (captionOf) {
        captionOf->FollowCaption();
    }
    updateGeometry();
    if (drawAll) {
        update();
    }
}

// A text that scrolls (the battle log) covers its part of the area with the area's colour, so that
// what is drawn of it can be moved instead of drawn again.
bool TextLabel::Opaque() {
    bool opaque = !inset && !captionOf && ScrollingIn();
    if (opaque != testAttribute(Qt::WA_OpaquePaintEvent)) {
        setAttribute(Qt::WA_OpaquePaintEvent, opaque);
        setAttribute(Qt::WA_StaticContents, opaque);
    }
    return opaque;
}

QString TextLabel::LineAt(int y) const {
    QRect area = contentsRect();
    LayOutAt(area.width());
    int documentY = y - area.top(), top = InsetTop(), inside = InsetHeight();
    if (documentY >= top) {
        documentY = std::max(top, documentY - inside);
    }
    int position = document.documentLayout()->hitTest(QPointF(0, documentY), Qt::FuzzyHit);
    QString text = PlainText();
    int start = position > 0 ? text.lastIndexOf('\n', position - 1) + 1 : 0;
    int end = text.indexOf('\n', position);
    return text.mid(start, (end < 0 ? text.size() : end) - start);
}

void TextLabel::SetInset(QWidget* widget, TextLabel* caption) {
    if (inset && inset != widget) {
        inset->removeEventFilter(this);
    }
    if (insetCaption && insetCaption != caption) {
        insetCaption->captionOf = nullptr;
    }
    inset = widget;
    insetCaption = caption;
    insetLine = -1;
    if (caption) {
        caption->captionOf = this;
    }
    if (widget) {
        widget->setParent(this);
        widget->installEventFilter(this);
    }
    FollowCaption();
    updateGeometry();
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
    if (known == heights.end()) {
        QMargins margins = contentsMargins();
        int height = Ceil(TextHeightAt(std::max(0, width - margins.left() - margins.right()))) +
                     margins.top() + margins.bottom();
        if (heights.size() == MAX_KNOWN_WIDTHS) {
            heights.erase(heights.begin());
        }
        known = heights.emplace(heights.end(), width, height);
    }
    return known->second + InsetHeight();
}

// At the text's unwrapped width or wider no line wraps, so its unwrapped height holds there: the
// layouts' asking at the natural width lays nothing out again.
qreal TextLabel::TextHeightAt(int width) const {
    if (width != document.textWidth()) {
        QSizeF whole = UnwrappedSize();
        if (width >= whole.width()) {
            return whole.height();
        }
        LayOutAt(width);
    }
    return document.size().height();
}

QSize TextLabel::sizeHint() const {
    if (!natural.isValid()) {
        QMargins margins = contentsMargins();
        QSizeF whole = UnwrappedSize();
        natural = QSize(Ceil(whole.width()) + margins.left() + margins.right(),
                        Ceil(whole.height()) + margins.top() + margins.bottom());
    }
    return natural + QSize(0, InsetHeight());
}

// The text unwrapped is as wide as its widest line and as high as its lines together, each line
// laid out on its own.
QSizeF TextLabel::UnwrappedSize() const {
    if (!unwrapped) {
        unwrappedLines.resize(static_cast<size_t>(document.blockCount()));
        QSizeF whole(0, 0);
        QTextBlock block = document.begin();
        for (std::optional<QSizeF>& line : unwrappedLines) {
            if (!line) {
                line = UnwrappedLine(block);
            }
            whole = QSizeF(std::max(whole.width(), line->width()), whole.height() + line->height());
            block = block.next();
        }
        unwrapped = whole;
    }
    return *unwrapped;
}

// A line that the document lays out on one line at its width is as it would be unwrapped; one that
// wraps is laid out again alone, with its colours, without wrapping.
QSizeF TextLabel::UnwrappedLine(const QTextBlock& block) const {
    QRectF box = document.documentLayout()->blockBoundingRect(block);
    const QTextLayout* layout = block.layout();
    if (layout->lineCount() == 1) {
        return QSizeF(layout->lineAt(0).naturalTextWidth(), box.height());
    }
    QTextCursor from(block);
    from.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    QTextCursor to(&measure);
    to.select(QTextCursor::Document);
    to.insertFragment(from.selection());
    return QSizeF(measure.idealWidth(), measure.size().height());
}

// Lines put in front of the text and those taken from its end (of `blocksBefore`) are measured
// anew, and so is the line that now ends the text.
void TextLabel::ForgetUnwrappedEnds(size_t frontLines, size_t backBreaks, int blocksBefore) {
    if (backBreaks > 0) {
        size_t kept = static_cast<size_t>(std::max(0, blocksBefore - 1 - static_cast<int>(backBreaks)));
        unwrappedLines.resize(std::min(unwrappedLines.size(), kept));
    }
    if (frontLines > 0 && !unwrappedLines.empty()) {
        unwrappedLines.front().reset();  // the first line kept, now after the new ones
        unwrappedLines.insert(unwrappedLines.begin(), frontLines, std::nullopt);
    }
}

QSize TextLabel::minimumSizeHint() const {
    QSize hint = sizeHint();
    return QSize(std::min(hint.width(), MIN_WRAP_WIDTH), std::min(hint.height(), fontMetrics().height()));
}

// With a widget inside, the text is drawn in two parts: the lines above it, and those below it
// moved down by its height.
void TextLabel::paintEvent(QPaintEvent* event) {
    QRect area = contentsRect();
    LayOutAt(area.width());
    QPainter painter(this);
    if (testAttribute(Qt::WA_OpaquePaintEvent)) {
        painter.fillRect(event->rect(), colours->Backgrounds().front());
    }
    painter.translate(area.topLeft());
    // Only the lines in view are drawn: most of a long log lies outside its scroll area.
    QRect clip = event->rect().translated(-area.topLeft());
    auto draw = [&](const QRect& part) {
        if (part.isEmpty()) {
            return;
        }
        QAbstractTextDocumentLayout::PaintContext context;
        context.palette = palette();
        context.clip = part;
        painter.setClipRect(part);
        document.documentLayout()->draw(&painter, context);
    };
    int inside = InsetHeight();
    if (inside == 0) {
        draw(clip);
        return;
    }
    int top = InsetTop();
    draw(clip.intersected(QRect(clip.left(), 0, clip.width(), top)));
    painter.translate(0, inside);
    QRect below = clip.translated(0, -inside);
    draw(below.intersected(QRect(below.left(), top, below.width(), std::max(0, below.bottom() - top + 1))));
}

void TextLabel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Drawn as it stands, a text keeps what it drew where its lines stay; a new width wraps them anew.
    if (event->oldSize().width() != width()) {
        update();
    }
    PlaceInset();
}

void TextLabel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        document.setDefaultFont(font());
        measure.setDefaultFont(font());
        unwrappedLines.clear();
        Forget();
        updateGeometry();
        PlaceInset();
    }
    QWidget::changeEvent(event);
}

bool TextLabel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == inset && (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent ||
                             event->type() == QEvent::LayoutRequest)) {
        updateGeometry();
        PlaceInset();
        update();
    }
    return QWidget::eventFilter(watched, event);
}

void TextLabel::Forget() {
    heights.clear();
    unwrapped.reset();
    natural = QSize();
}

int TextLabel::InsetHeight() const {
    return inset && !inset->isHidden() ? inset->sizeHint().height() + 2 * INSET_MARGIN : 0;
}

int TextLabel::InsetTop() const {
    int position = inset ? StartAfterLine(PlainText(), insetLine) : -1;
    return position < 0 ? Ceil(document.size().height()) : TopOf(position);
}

// The caption repeats the value a line of this text states ("生命：600/1000" and " 600/1000"):
// that line is the one the widget belongs under.
void TextLabel::FollowCaption() {
    if (!insetCaption) {
        return;
    }
    QString shown = insetCaption->PlainText().trimmed();
    QStringList lines = PlainText().split('\n');
    int under = insetLine;
    for (int i = 0; i < lines.size() && !shown.isEmpty(); ++i) {
        if (lines[i].trimmed().endsWith(shown)) {
            under = i;
            break;
        }
    }
    PlaceInset();
    // Under the line it was under, the widget moves only with the text, which draws what changed.
    if (under != insetLine) {
        insetLine = under;
        updateGeometry();
        PlaceInset();
        update();
    }
}

void TextLabel::PlaceInset() {
    if (!inset) {
        return;
    }
    QRect area = contentsRect();
    LayOutAt(area.width());
    inset->setGeometry(area.left(), area.top() + InsetTop() + INSET_MARGIN, area.width(),
                       inset->sizeHint().height());
}

int TextLabel::TopOf(int position) const {
    QTextBlock block = document.findBlock(position);
    QTextLine line = block.layout()->lineForTextPosition(position - block.position());
    qreal top = document.documentLayout()->blockBoundingRect(block).top();
    return static_cast<int>(std::lround(top + (line.isValid() ? line.y() : 0)));
}

int TextLabel::LabelY(int documentY) const {
    int inside = InsetHeight();
    return contentsMargins().top() + documentY + (inside > 0 && documentY >= InsetTop() ? inside : 0);
}

QScrollArea* TextLabel::ScrollingIn() {
    for (QWidget* above = parentWidget(); above; above = above->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(above)) {
            return area->widget() && area->widget()->isAncestorOf(this) ? area : nullptr;
        }
    }
    return nullptr;
}

// At the top of its area the text follows its newest lines; scrolled back, the reader's place is
// kept. A reader above the text's start sees its top, so it is followed there too. A place not yet
// reached (the range still growing) is where the reader is.
std::optional<TextLabel::Reading> TextLabel::ReadingBefore() {
    QScrollArea* area = ScrollingIn();
    if (!area) {
        return std::nullopt;
    }
    int value = scrollTarget.value_or(area->verticalScrollBar()->value());
    if (value <= mapTo(area->widget(), QPoint(0, 0)).y()) {
        scrollTarget.reset();
        return std::nullopt;
    }
    return Reading{area, value};
}

// The view scrolls down by the height of what arrived above the reader, the text up to position
// `inserted`; with nothing inserted the scroll position stays as it is.
void TextLabel::KeepReaderAfter(const Reading& reading, int inserted) {
    int height = 0;
    if (inserted > 0) {
        LayOutAt(contentsRect().width());
        height = LabelY(TopOf(inserted)) - LabelY(0);
    }
    Scroll(*reading.area, reading.value + height);
}

// The area's range grows only once the new height has climbed its layouts, so a place beyond
// the present end is taken again when the range changes, unless the player scrolls first.
void TextLabel::Scroll(QScrollArea& area, int value) {
    QScrollBar* bar = area.verticalScrollBar();
    if (anchoredIn != &area) {
        anchoredIn = &area;
        connect(bar, &QScrollBar::rangeChanged, this, [this, bar] {
            if (scrollTarget && anchoredIn && anchoredIn->verticalScrollBar() == bar) {
                bar->setValue(*scrollTarget);
                if (bar->value() == *scrollTarget) {
                    scrollTarget.reset();
                }
            }
        });
        connect(bar, &QScrollBar::actionTriggered, this, [this] { scrollTarget.reset(); });
    }
    bar->setValue(value);
    scrollTarget = bar->value() == value ? std::nullopt : std::optional<int>(value);
}
