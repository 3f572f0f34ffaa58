#include "PixelFont.h"

#include <QDir>
#include <QFontDatabase>

void registerLayoutFonts() {
#ifdef LAYOUT_FONT_DIR
    const QDir dir(QStringLiteral(LAYOUT_FONT_DIR));
    if (!dir.exists())
        return;
    const QStringList families = QFontDatabase::families();
    const std::pair<const char*, const char*> faces[] = {
        {"Tahoma", "tahoma.ttf"}, {"Tahoma", "tahomabd.ttf"}, {"MS Sans Serif", "ms_sans_serif.ttf"}};
    for (const auto& [family, file] : faces)
        if (!families.contains(QLatin1String(family)) && dir.exists(QLatin1String(file)))
            QFontDatabase::addApplicationFont(dir.filePath(QLatin1String(file)));
#endif
}
