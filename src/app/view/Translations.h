// Qt's own texts in the game's language: its file dialogs and message boxes read in Simplified
// Chinese, from the translations Qt ships (qt6-translations-l10n).
#pragma once

class QApplication;

class Translations {
public:
    // Loads Qt's Simplified Chinese catalogue into the application and makes Chinese the default
    // locale; false, with a warning on the engine log, when the catalogue is not installed.
    static bool Install(QApplication& application);

    static constexpr const char* CATALOGUE = "qtbase_zh_CN";
};
