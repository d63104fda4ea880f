// The game's own pictures: SVG files in its assets folder, which the package installs under
// share/idle-rpg/assets beside the program's bin folder and the build copies next to the program.
#pragma once

#include <QString>

class QSvgRenderer;

class Pictures {
public:
    // The folder, looked for once: installed, then beside the program. Empty when neither holds
    // the pictures; the engine log then says where they were looked for, once.
    static const QString& Folder();
    // The picture of that name ("icons/helmet"), kept for every later drawing; null when there is
    // no such picture or it cannot be read.
    static QSvgRenderer* Find(const QString& name);
    // The file of the picture of that name, for the style sheet; empty when there is none.
    static QString File(const QString& name);

    // Where the package puts the folder, from the program's own folder.
    static constexpr const char* INSTALLED = "../share/idle-rpg/assets";
    // Where the build puts it: next to the program.
    static constexpr const char* BESIDE = "assets";
};
