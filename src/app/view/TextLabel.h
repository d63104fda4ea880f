// A game text in the window, wrapped to the width it gets. It keeps one laid-out document and its
// heights per width, so a long text (the battle log) is laid out a few times per change, not dozens.
#pragma once

#include <QPointer>
#include <QScrollArea>
#include <QSize>
#include <QString>
#include <QTextDocument>
#include <QWidget>
#include <optional>
#include <utility>
#include <vector>

#include "app/view/Palette.h"

class TextLabel : public QWidget {
public:
    explicit TextLabel(QWidget* parent);

    // Shows the HTML (as RichTextHtml writes it). In a scroll area that the player has scrolled
    // back, the lines under the reader stay where they are while lines arrive above them.
    void SetHtml(const QString& html);
    const QString& Html() const { return html; }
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
    // Where the reader was before a change: the scroll position and the text then.
    struct Reading {
        QScrollArea* area;
        int value;
        QString text;
    };

    void LayOutAt(qreal width) const;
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
    void KeepReaderAfter(const Reading& reading);
    void Scroll(QScrollArea& area, int value);

    QString html;
    mutable QTextDocument document;
    mutable std::vector<std::pair<int, int>> heights;  // width, height of the document
    mutable QSize natural;
    const Palette* colours;
    QPointer<QWidget> inset;
    QPointer<TextLabel> insetCaption;
    QPointer<TextLabel> captionOf;  // on a caption: the text its widget sits in
    int insetLine = -1;             // the line the widget is under; -1: the last
    QPointer<QScrollArea> anchoredIn;
    std::optional<int> scrollTarget;  // kept while the area's range has yet to grow to it
};
