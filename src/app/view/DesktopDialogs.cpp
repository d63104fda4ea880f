/*
 * Shows each dialog without blocking: a call returns a task at once, and the dialog's signals fill
 * it in and complete it later, while the event loop runs. The handlers share ownership of the
 * task, so it lives until the dialog is gone even if the caller drops it. Results are stored
 * before Complete is called, so whoever sees a finished task can read them.
 */
#include "app/view/DesktopDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include "platform/TextFile.h"
#include "save/SaveExport.h"

namespace {
const char* const FILTER = "存档文件 (*.json);;所有文件 (*)";

// A file dialog that answers once: with the file picked, or cancelled when closed without one.
QFileDialog& OpenFileDialog(QWidget& window, const std::shared_ptr<FileTask>& task,
                            QFileDialog::AcceptMode mode, const QString& title) {
    auto* dialog = new QFileDialog(&window, title, QDir::homePath(), QString::fromUtf8(FILTER));
    // Nobody keeps a pointer to the dialog, so it deletes itself once closed.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(mode);
    // Saving may name a file that does not exist yet; opening accepts only one that does.
    dialog->setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    QObject::connect(dialog, &QDialog::rejected, [task] {
        task->cancelled = true;
        task->Complete();
    });
    return *dialog;
}
}  // namespace

std::shared_ptr<FileTask> DesktopDialogs::SaveFile(const std::string& fileName, const std::string& contents) {
    auto task = std::make_shared<FileTask>();
    QFileDialog& dialog =
        OpenFileDialog(window, task, QFileDialog::AcceptSave, QString::fromUtf8("导出存档"));
    // Added when the player types a name without an extension: "hero" becomes "hero.json".
    dialog.setDefaultSuffix("json");
    dialog.selectFile(QString::fromStdString(fileName));
    // The contents are captured by copy, since the caller's string may be gone by the time a file
    // is picked.
    QObject::connect(&dialog, &QFileDialog::fileSelected, [task, contents](const QString& path) {
        task->path = path.toStdString();
        TextFile::Write(task->path, contents, task->error);
        task->Complete();
    });
    dialog.open();
    return task;
}

std::shared_ptr<FileTask> DesktopDialogs::OpenFile() {
    auto task = std::make_shared<FileTask>();
    QFileDialog& dialog =
        OpenFileDialog(window, task, QFileDialog::AcceptOpen, QString::fromUtf8("导入存档"));
    QObject::connect(&dialog, &QFileDialog::fileSelected, [task](const QString& path) {
        task->path = path.toStdString();
        // The size limit is handed to the read, and a failure reaches the caller through the
        // task's error.
        TextFile::Read(task->path, SaveExport::MAX_FILE_SIZE, task->contents, task->error);
        task->Complete();
    });
    dialog.open();
    return task;
}

std::shared_ptr<ConfirmTask> DesktopDialogs::Confirm(const std::string& question) {
    return ConfirmAction("恢复备份", question, "恢复");
}

std::shared_ptr<ConfirmTask> DesktopDialogs::ConfirmAction(const std::string& title,
                                                           const std::string& question,
                                                           const std::string& yesCaption) {
    auto task = std::make_shared<ConfirmTask>();
    auto* box = new QMessageBox(QMessageBox::Question, QString::fromStdString(title),
                                QString::fromStdString(question), QMessageBox::NoButton, &window);
    box->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton* yes = box->addButton(QString::fromStdString(yesCaption), QMessageBox::YesRole);
    // Cancel is the default button, so pressing Enter straight away does not confirm. Its reject
    // role also makes it the button for Escape.
    box->setDefaultButton(box->addButton(QString::fromUtf8("取消"), QMessageBox::RejectRole));
    // Emitted however the box closes, so the task completes in each case; only a click on the yes
    // button counts as agreement.
    QObject::connect(box, &QMessageBox::finished, [task, box, yes] {
        task->yes = box->clickedButton() == yes;
        task->Complete();
    });
    box->open();
    return task;
}
