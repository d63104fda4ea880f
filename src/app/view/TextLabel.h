// A game text in the window, wrapped to the width it gets. It keeps its laid-out document, its
// heights per width and the unwrapped size of each line, and a long text that changes only at its
// ends (the battle log) has only the lines that came and went laid out and measured.
#pragma once

#include <QPointer>
#include <QScrollArea>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QWidget>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/view/Palette.h"

class TextLabel : public QWidget {
public:
    explicit TextLabel(QWidget* parent);

    // Shows a game text, its colour markup drawn or not (RichTextHtml), over the colour the text is
    // drawn in. A text that gained whole lines in front and lost lines at its end since it was last
    // shown keeps the lines in between as they are laid out. In a scroll area that the player has
    // scrolled back, the lines under the reader stay where they are while lines arrive above them.
    void Show(const std::string& text, bool richText, const QColor& base);
    // The text laid out at the label's width.
    const QTextDocument& Document() const { return document; }
    // The text as a player reads it.
    QString PlainText() const { return document.toPlainText(); }
    // The line of the text (up to its line break) drawn at height y of this label.
    QString LineAt(int y) const;

    // The colours the text is drawn in: those of the surface it lies on.
    const Palette& Colours() const { return *colours; }
    void SetColours(const Palette& palette) { colours = &palette; }

    // Lays `widget` out inside this text, under the first line that ends with what `caption` shows
    // (a bar under the line that states its value); while no line does, under the line it was
    // under, at first the last. Null: no widget inside.
    void SetInset(QWidget* widget, TextLabel* caption);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    // The text unwrapped, each line as long as it is.
    QSize sizeHint() const override;
    // Narrow: the text wraps to whatever width it is given.
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // A new font changes every size.
    void changeEvent(QEvent* event) override;
    // The widget inside shown, hidden or resized.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What the label shows: the game text and what its look was drawn from.
    struct Source {
        std::string text;
        bool richText = false;
        QColor base;
        const Palette* colours = nullptr;
    };
    // Where the reader was before a change: the scroll position.
    struct Reading {
        QScrollArea* area;
        int value;
    };

    void ShowWhole();
    bool ShowEnds(const std::string& text, size_t front, size_t backBreaks);
    bool ShowChangedLines(const std::string& text);
    void Write(QTextCursor& cursor, std::string_view text) const;
    bool HoldsLines(const std::string& text) const;
    void Shown(std::optional<Reading> reading, int inserted, bool drawAll = true);
    bool Opaque();
    void LayOutAt(qreal width) const;
    qreal TextHeightAt(int width) const;
    QSizeF UnwrappedSize() const;
    QSizeF UnwrappedLine(const QTextBlock& block) const;
    void ForgetUnwrappedEnds(size_t frontLines, size_t backBreaks, int blocksBefore);
    void Forget();
    int InsetHeight() const;
    // Where the widget inside goes, in document coordinates at the current width.
    int InsetTop() const;
    void FollowCaption();
    void PlaceInset();
    // The document's y of a position, and the label's y of a document's y.
    int TopOf(int position) const;
    int LabelY(int documentY) const;
    QScrollArea* ScrollingIn();
    std::optional<Reading> ReadingBefore();
    void KeepReaderAfter(const Reading& reading, int inserted);
    void Scroll(QScrollArea& area, int value);

    Source source;
    mutable QTextDocument document;
    // Each line's size laid out without wrapping, for the size hint; empty: not yet measured.
    mutable std::vector<std::optional<QSizeF>> unwrappedLines;
    mutable QTextDocument measure;                     // a line that wraps in `document`, laid out unwrapped
    mutable std::vector<std::pair<int, int>> heights;  // width, height of the document
    mutable std::optional<QSizeF> unwrapped;           // the widest line's width, the lines' heights together
    mutable QSize natural;
    const Palette* colours;
    QPointer<QWidget> inset;
    QPointer<TextLabel> insetCaption;
    QPointer<TextLabel> captionOf;  // on a caption: the text its widget sits in
    int insetLine = -1;             // the line the widget is under; -1: the last
    QPointer<QScrollArea> anchoredIn;
    std::optional<int> scrollTarget;  // kept while the area's range has yet to grow to it
};
