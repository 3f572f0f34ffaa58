// The cheapest window Qt shows: an empty widget of the calculator's size and title.
#include "FirstPaintProbe.h"
#include "main/ProgramTitle.h"

#include <QApplication>
#include <QWidget>

int main(int, char** argv) {
    int argc = 1;
    char* args[] = {argv[0], nullptr};
    QApplication app(argc, args);
    QApplication::setApplicationDisplayName(kProgramTitle);
    QWidget window;
    window.setWindowTitle(kProgramTitle);
    window.resize(409, 633);
    return showCentredAndReport(window);
}
