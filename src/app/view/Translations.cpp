/*
 * Loads Qt's own catalogue from the folder Qt reports and hands it to the application; when the
 * load fails, the Chinese default locale set before it stays in place.
 */
#include "app/view/Translations.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "core/Log.h"

bool Translations::Install(QApplication& application) {
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::SimplifiedChineseScript, QLocale::China));
    // The application is its parent and frees it.
    auto* translator = new QTranslator(&application);
    QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(QString::fromLatin1(CATALOGUE), folder)) {
        Log::Warning("找不到 Qt 的中文翻译（" + folder.toStdString() + "），对话框按英文显示");
        delete translator;
        return false;
    }
    QApplication::installTranslator(translator);
    return true;
}
