// Qt's own dialogs as the game opens them: the file dialog of 导出存档 and 导入存档, the question
// of 恢复备份 and the name dialog of 登录, in Chinese, every text readable on the dark theme.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/view/DesktopDialogs.h"
#include "app/view/Palette.h"
#include "app/view/Translations.h"
#include "core/PlayerDialogs.h"

namespace {

bool HasChinese(const QString& text) {
    for (QChar c : text) {
        if (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF) {
            return true;
        }
    }
    return false;
}

// The pixels of a widget's text: where its picture changes, within the text's place, when the text
// goes. Each against what lies under it once the text is gone; the strongest of them is the text's
// contrast (the middle of its strokes, where smoothing leaves the colour as it is).
double TextContrast(QWidget& widget, const std::function<void()>& hide, const std::function<void()>& show,
                    QRect place = {}) {
    QImage with = widget.grab().toImage();
    hide();
    QImage without = widget.grab().toImage();
    show();
    place = place.isNull() ? with.rect() : place.intersected(with.rect());
    double best = 1;
    for (int y = place.top(); y <= place.bottom(); ++y) {
        for (int x = place.left(); x <= place.right(); ++x) {
            if (with.pixel(x, y) != without.pixel(x, y)) {
                best = std::max(best, Palette::Contrast(with.pixelColor(x, y), without.pixelColor(x, y)));
            }
        }
    }
    return best;
}

// A box or a header drawn by the style: its text goes when the palette's texts turn transparent
// (and its arrows change: only the text's place counts).
double PaletteTextContrast(QWidget& widget, QRect place) {
    QPalette shown = widget.palette();
    QPalette hidden = shown;
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
                                     QPalette::HighlightedText, QPalette::PlaceholderText}) {
        hidden.setColor(role, Qt::transparent);
    }
    return TextContrast(
        widget, [&] { widget.setPalette(hidden); }, [&] { widget.setPalette(shown); }, place);
}

// What a text widget shows, and how bright its text is against what is under it; nothing for a
// widget without text.
std::optional<std::pair<QString, double>> ReadText(QWidget& widget) {
    if (auto* label = qobject_cast<QLabel*>(&widget); label && !label->text().isEmpty()) {
        QString text = label->text();
        return std::pair{text, TextContrast(
                                   widget, [&] { label->setText(""); }, [&] { label->setText(text); })};
    }
    if (auto* button = qobject_cast<QAbstractButton*>(&widget); button && !button->text().isEmpty()) {
        QString text = button->text();
        return std::pair{text, TextContrast(
                                   widget, [&] { button->setText(""); }, [&] { button->setText(text); })};
    }
    if (auto* field = qobject_cast<QLineEdit*>(&widget); field && !field->text().isEmpty()) {
        QString text = field->text();
        field->clearFocus();
        return std::pair{text, TextContrast(
                                   widget, [&] { field->setText(""); }, [&] { field->setText(text); })};
    }
    if (auto* box = qobject_cast<QComboBox*>(&widget); box && !box->currentText().isEmpty()) {
        QStyleOptionComboBox option;
        option.initFrom(box);
        QRect field =
            box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
        return std::pair{box->currentText(), PaletteTextContrast(widget, field)};
    }
    if (auto* header = qobject_cast<QHeaderView*>(&widget);
        header && header->model() && header->count() > 0) {
        // The first section's title, left of where a sort arrow goes.
        QRect title(header->sectionViewportPosition(0), 0, header->sectionSize(0) / 2, header->height());
        return std::pair{header->model()->headerData(0, header->orientation()).toString(),
                         PaletteTextContrast(widget, title)};
    }
    return std::nullopt;
}

// Every text the dialog shows a player: labels, buttons, fields, boxes and the headers of lists,
// each in Chinese where it is words of Qt's or ours, each readable on what it lies on.
void ChecksEveryText(QWidget& dialog, const std::string& which) {
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog)) << which;
    QApplication::processEvents();
    int seen = 0;
    for (QWidget* widget : dialog.findChildren<QWidget*>()) {
        if (!widget->isVisible()) {
            continue;
        }
        if (auto* tool = qobject_cast<QAbstractButton*>(widget); tool && tool->text().isEmpty()) {
            EXPECT_TRUE(tool->toolTip().isEmpty() || HasChinese(tool->toolTip()))
                << which << ": tool tip " << tool->toolTip().toStdString();
        }
        if (auto* header = qobject_cast<QHeaderView*>(widget); header && header->model()) {
            for (int section = 0; section < header->count(); ++section) {
                QString title = header->model()->headerData(section, header->orientation()).toString();
                EXPECT_TRUE(HasChinese(title)) << which << ": header " << title.toStdString();
            }
        }
        std::optional<std::pair<QString, double>> read = ReadText(*widget);
        if (!read) {
            continue;
        }
        ++seen;
        auto [text, contrast] = *read;
        if (qobject_cast<QLabel*>(widget) || qobject_cast<QAbstractButton*>(widget)) {
            EXPECT_TRUE(HasChinese(text)) << which << ": " << text.toStdString();
        }
        EXPECT_GE(contrast, Palette::MIN_CONTRAST)
            << which << ": " << widget->metaObject()->className() << " \"" << text.toStdString() << "\"";
    }
    EXPECT_GT(seen, 2) << which;
}

TEST(QtDialogs, SpeakChineseWithTheTranslationsQtShips) {
    EXPECT_NE(QCoreApplication::translate("QFileDialog", "Look in:"), "Look in:")
        << "the test program loads them as the game does";
    EXPECT_TRUE(HasChinese(QCoreApplication::translate("QPlatformTheme", "Cancel")));
}

class GameDialogs : public testing::Test {
protected:
    GameDialogs() { window.show(); }
    template <class T>
    T* Opened() {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<T*>(top); dialog && dialog->isVisible()) {
                return dialog;
            }
        }
        return nullptr;
    }

    QWidget window;
    DesktopDialogs dialogs{window};
};

TEST_F(GameDialogs, TheExportDialogReadsInChineseOnTheDarkTheme) {
    std::shared_ptr<FileTask> task = dialogs.SaveFile("idle-rpg-save-20261230-180000.json", "{}");
    QFileDialog* dialog = Opened<QFileDialog>();
    ASSERT_NE(dialog, nullptr);
    ChecksEveryText(*dialog, "export");
    dialog->reject();
    EXPECT_TRUE(task->cancelled);
}

TEST_F(GameDialogs, TheImportDialogReadsInChineseOnTheDarkTheme) {
    std::shared_ptr<FileTask> task = dialogs.OpenFile();
    QFileDialog* dialog = Opened<QFileDialog>();
    ASSERT_NE(dialog, nullptr);
    ChecksEveryText(*dialog, "import");
    dialog->reject();
}

TEST_F(GameDialogs, TheRestoreQuestionReadsOnTheDarkTheme) {
    std::shared_ptr<ConfirmTask> task = dialogs.Confirm("是否恢复 2026-12-30 18:00:00 的备份？");
    QMessageBox* box = Opened<QMessageBox>();
    ASSERT_NE(box, nullptr);
    ChecksEveryText(*box, "restore");
    box->reject();
}

TEST(NameDialog, ReadsOnTheDarkTheme) {
    QInputDialog dialog;
    dialog.setLabelText(QString::fromUtf8("玩家名："));
    dialog.setOkButtonText(QString::fromUtf8("登录"));
    dialog.setCancelButtonText(QString::fromUtf8("取消"));
    dialog.setTextValue(QString::fromUtf8("勇者小明"));
    ChecksEveryText(dialog, "name");
}

}  // namespace
