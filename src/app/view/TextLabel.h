// A game text in the window, wrapped to the width it gets. It keeps one laid-out document and its
// heights per width, so a long text (the battle log) is laid out a few times per change, not dozens.
#pragma once

#include <QSize>
#include <QString>
#include <QTextDocument>
#include <QWidget>
#include <utility>
#include <vector>

class TextLabel : public QWidget {
public:
    explicit TextLabel(QWidget* parent);

    // Shows the HTML (as RichTextHtml writes it).
    void SetHtml(const QString& html);
    const QString& Html() const { return html; }
    // The text as a player reads it.
    QString PlainText() const { return document.toPlainText(); }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    // The text unwrapped, each line as long as it is.
    QSize sizeHint() const override;
    // Narrow: the text wraps to whatever width it is given.
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    // A new font changes every size.
    void changeEvent(QEvent* event) override;

private:
    void LayOutAt(qreal width) const;
    void Forget();

    QString html;
    mutable QTextDocument document;
    mutable std::vector<std::pair<int, int>> heights;  // width, height
    mutable QSize natural;
};
