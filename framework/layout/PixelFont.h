#pragma once

#include <QFont>
#include <QStringList>

// Layout fonts are given in pixels, as the window's positions are.
inline QFont pixelFont(const QString& family, int pixels) {
    QFont font(QStringList{family});
    font.setPixelSize(pixels);
    return font;
}

// Makes the faces that layouts name known to Qt where the system's font configuration has not
// indexed them (Debian keeps free faces of these names in a folder of their own). Windows has the
// faces itself, and this does nothing there.
void registerLayoutFonts();
