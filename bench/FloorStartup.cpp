// What the toolkit itself needs for the calculator's window: the same widgets, texts, positions,
// fonts and colours, in plain Qt, without the catalogue, the handlers or the pictures.
#include "FirstPaintProbe.h"
#include "PixelFont.h"
#include "SupplierContacts.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <vector>

namespace {

const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);

struct LabelRow {
    int x;
    int y;
    const char* text;
    QColor colour = {};
    bool bold = false;
    bool underline = false;
};

QPalette withColour(const QWidget& widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette palette = widget.palette();
    palette.setColor(role, colour);
    return palette;
}

QWidget* placed(QWidget* widget, int x, int y, int width, int height) {
    widget->setGeometry(x, y, width, height);
    return widget;
}

QFrame* square(QWidget& window, int x, int y) {
    auto* shape = new QFrame(&window);
    placed(shape, x, y, 8, 8);
    shape->setAutoFillBackground(true);
    shape->setPalette(withColour(*shape, QPalette::Window, kRed));
    shape->setFrameShape(QFrame::NoFrame);
    return shape;
}

QComboBox* list(QWidget& window, int x, int y, int width, const char* shown) {
    auto* box = new QComboBox(&window);
    placed(box, x, y, width, 21);
    box->setMaxVisibleItems(8);
    box->addItem(QString::fromUtf8(shown));
    return box;
}

QLineEdit* edit(QWidget& window, int y) {
    auto* box = new QLineEdit(&window);
    placed(box, 152, y, 169, 21);
    box->setText(QStringLiteral("0"));
    box->setMaxLength(32767);
    return box;
}

} // namespace

int main(int, char** argv) {
    int argc = 1;
    char* args[] = {argv[0], nullptr};
    QApplication app(argc, args);
    registerLayoutFonts();
    const QString title = QStringLiteral("Трубный калькулятор \"Омрелит\"");
    QApplication::setApplicationDisplayName(title);

    QWidget window;
    window.setGeometry(281, 138, 409, 633);
    window.setFixedSize(409, 633);
    window.setPalette(withColour(window, QPalette::Window, QColor(213, 214, 217)));
    window.setWindowTitle(title);
    window.setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    window.setFont(pixelFont(QStringLiteral("MS Sans Serif"), 11));

    // The pictures' places, in the window's stacking order, left empty.
    placed(new QWidget(&window), 0, 0, 409, 28);
    const std::vector<LabelRow> upper = {
        {8, 76, "Тип труб"},         {8, 110, "Внешний диаметр (мм)"}, {8, 142, "Толщина стенки (мм)"},
        {8, 174, "Длина трубы (м)"}, {8, 206, "Масса трубы (кг)"},
    };
    const std::vector<LabelRow> lower = {
        {16, 280, "Наше предприятие специализируется на поставках"},
        {16, 296, "трубного проката для электроэнергетических и"},
        {16, 312, "машиностроительных предприятий России и стран СНГ."},
        {32, 336, "ТРУБЫ ДЛЯ КОТЕЛЬНЫХ УСТАНОВОК И ТРУБОПРОВОДОВ", kRed},
        {0, 0, nullptr}, // Shape1
        {32, 352, "ТУ 14-3р-55-2001, ТУ 14-3-460-2003"},
        {32, 368, "сталь 12Х1МФ, 15Х1М1Ф, 15ГС, 20"},
        {32, 392, "ТРУБЫ ТОЛСТОСТЕННЫЕ", kRed},
        {0, 0, nullptr}, // Shape2
        {32, 408, "ТУ 14-3р-50-2001, ТУ 14-3р-51-2001, ГОСТ 8732-78"},
        {32, 424, "сталь 20, 45, 40Х, 30ХГСА, 09Г2С, 30ХМА"},
        {16, 456, "ООО ПКФ \"Омрелит\"", {}, true, true},
        {16, 472, supplier::SupplierAddress},
        {16, 504, "Сделать заказ на необходимый Вам трубный прокат"},
        {16, 520, "вы можете, связавшись с нами по телефонам:"},
        {16, 536, supplier::SupplierPhone1},
        {16, 552, supplier::SupplierPhone2},
        {16, 568, supplier::SupplierPhone3},
        {16, 592, "e-mail: "},
        {16, 608, "либо отправить заявку с сайта: "},
        {56, 592, supplier::SupplierMail, kBlue, false, true},
        {200, 608, supplier::SupplierSite, kBlue, false, true},
    };
    const QFont labelFont = pixelFont(QStringLiteral("Tahoma"), 12);
    std::vector<QLabel*> labels;
    const auto addLabel = [&](const LabelRow& row) {
        auto* label = new QLabel(QString::fromUtf8(row.text), &window);
        QFont font = labelFont;
        font.setBold(row.bold);
        font.setUnderline(row.underline);
        label->setFont(font);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        if (row.colour.isValid())
            label->setPalette(withColour(*label, QPalette::WindowText, row.colour));
        // Sized to the text, as the calculator's labels are.
        const QFontMetrics metrics(font);
        placed(label, row.x, row.y, metrics.horizontalAdvance(label->text()), metrics.height());
        labels.push_back(label);
    };
    for (const LabelRow& row : upper)
        addLabel(row);
    placed(new QWidget(&window), 331, 8, 69, 51);
    placed(new QWidget(&window), 24, 264, 372, 2);
    int shapes = 0;
    for (const LabelRow& row : lower)
        if (row.text != nullptr)
            addLabel(row);
        else
            square(window, 16, shapes++ == 0 ? 339 : 395);
    // The links continue their lead-ins' lines.
    QLabel* mail = labels[23];
    QLabel* site = labels[24];
    mail->move(labels[21]->x() + labels[21]->width(), labels[21]->y());
    site->move(labels[22]->x() + labels[22]->width(), labels[22]->y());
    mail->setCursor(Qt::PointingHandCursor);
    site->setCursor(Qt::PointingHandCursor);
    mail->setAccessibleName(QStringLiteral("Написать письмо поставщику"));
    site->setAccessibleName(QStringLiteral("Открыть сайт поставщика"));
    QWidget* roll = placed(new QWidget(&window), 384, 240, 16, 16);
    roll->setCursor(Qt::PointingHandCursor);
    roll->setAccessibleName(QStringLiteral("Свернуть или развернуть окно"));

    QComboBox* types = list(window, 152, 72, 249, "Трубы толстостенные");
    QComboBox* diameters = list(window, 152, 104, 97, "20");
    QComboBox* thicknesses = list(window, 152, 136, 97, "4");
    QLineEdit* length = edit(window, 168);
    QLineEdit* weight = edit(window, 200);
    auto* button = new QPushButton(QStringLiteral("Рассчитать"), &window);
    placed(button, 168, 232, 89, 25);
    button->setAutoDefault(false);
    labels[0]->setBuddy(types);
    labels[1]->setBuddy(diameters);
    labels[2]->setBuddy(thicknesses);
    labels[3]->setBuddy(length);
    labels[4]->setBuddy(weight);
    QWidget::setTabOrder(types, diameters);
    QWidget::setTabOrder(diameters, thicknesses);
    QWidget::setTabOrder(thicknesses, length);
    QWidget::setTabOrder(length, weight);
    QWidget::setTabOrder(weight, button);

    return showCentredAndReport(window);
}
