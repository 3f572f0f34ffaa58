// The cheapest window Qt shows: an empty widget of the calculator's size and title.
#include "FirstPaintProbe.h"

#include <QApplication>
#include <QWidget>

int main(int, char** argv) {
    int argc = 1;
    char* args[] = {argv[0], nullptr};
    QApplication app(argc, args);
    const QString title = QStringLiteral("Трубный калькулятор \"Омрелит\"");
    QApplication::setApplicationDisplayName(title);
    QWidget window;
    window.setWindowTitle(title);
    window.resize(409, 633);
    return showCentredAndReport(window);
}
