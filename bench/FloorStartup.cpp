// What the toolkit itself needs for the calculator's window: the window's own stored layout applied
// as the calculator applies it (the same widgets, texts, places, fonts and colours), in plain Qt,
// without the catalogue, the handlers or the pictures (bench/floor/ stands in for the picture
// control).
#include "FirstPaintProbe.h"
#include "framework/layout/LayoutPalette.h"
#include "framework/layout/PixelFont.h"
#include "main/ProgramTitle.h"
#include "main/StoredLayout.h"

#include <QApplication>

int main(int, char** argv) {
    int argc = 1;
    char* args[] = {argv[0], nullptr};
    QApplication app(argc, args);
    registerLayoutFonts();
    // The light colours the layout was drawn for, as the calculator keeps them.
    QApplication::setPalette(layoutPalette());
    QApplication::setApplicationDisplayName(kProgramTitle);
    QWidget window;
    Ui::MainFormLayout layout;
    applyStoredLayout(window, layout);
    return showCentredAndReport(window);
}
