/*
 * Resolves a picture's name to an SVG file in a folder chosen once, and keeps one renderer per
 * name, so repeated painting neither searches the disk nor parses again.
 */
#include "app/view/Pictures.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QSvgRenderer>
#include <map>

#include "core/Log.h"

namespace {
// A picture every folder of the game's holds: the test that the folder is the game's.
const char* const MARK = "idle-rpg.svg";
}  // namespace

const QString& Pictures::Folder() {
    // Runs on the first call only, which needs the application object to exist; an empty result is
    // kept too.
    static const QString folder = [] {
        QDir program(QCoreApplication::applicationDirPath());
        QStringList tried;
        for (const char* place : {INSTALLED, BESIDE}) {
            // For a program in /usr/bin the first candidate becomes /usr/share/idle-rpg/assets.
            QString candidate = QDir::cleanPath(program.filePath(QString::fromLatin1(place)));
            if (QFileInfo::exists(QDir(candidate).filePath(MARK))) {
                return candidate;
            }
            tried << candidate;
        }
        Log::Warning("找不到游戏的图片（找过 " + tried.join("、").toStdString() + "），物品没有图标");
        return QString();
    }();
    return folder;
}

QString Pictures::File(const QString& name) {
    if (Folder().isEmpty() || name.isEmpty()) {
        return {};
    }
    QString path = QDir(Folder()).filePath(name + ".svg");
    return QFileInfo::exists(path) ? path : QString();
}

// Read once, drawn at every size: the renderers live as long as the application does.
QSvgRenderer* Pictures::Find(const QString& name) {
    // The application owns the renderers and this map outlasts it, so QPointer turns null when
    // they are deleted instead of dangling.
    static std::map<QString, QPointer<QSvgRenderer>> known;
    auto found = known.find(name);
    if (found != known.end()) {
        return found->second;
    }
    QSvgRenderer* renderer = nullptr;
    if (QString path = File(name); !path.isEmpty()) {
        renderer = new QSvgRenderer(path, QCoreApplication::instance());
        if (!renderer->isValid()) {
            Log::Warning("图片无法读取：" + path.toStdString());
            delete renderer;
            renderer = nullptr;
        }
    }
    // Null is stored as well, so a missing or unreadable picture is tried, and logged, only once.
    known.emplace(name, renderer);
    return renderer;
}
