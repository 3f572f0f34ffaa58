#include "StoredLayout.h"

#include "ProgramTitle.h"
#include "framework/layout/BlankSeparatedWords.h"
#include "framework/layout/LabelLayout.h"
#include "framework/layout/OneLineInput.h"
#include "framework/layout/PixelFont.h"
#include "framework/layout/ScreenFont.h"
#include "main/SupplierContacts.h"

void applyStoredLayout(QWidget& form, Ui::MainFormLayout& layout) {
    keepScreenFont(form, pixelFont(QStringLiteral("MS Sans Serif"), 11));
    layout.setupUi(&form);
    for (QLineEdit* box : {layout.LengthEdit, layout.WeightEdit}) {
        keepInsertionsToOneLine(*box);
        keepWordsToBlanks(*box);
    }
    form.setWindowTitle(kProgramTitle);
    // On Windows a fixed dialog frame: the window's size is fixed, and a resizable frame would show
    // resize cursors at its edges that resize nothing.
    form.setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                        Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                        Qt::MSWindowsFixedSizeDialogHint);
    layout.Label16->setText(QString::fromUtf8(supplier::SupplierAddress));
    layout.Label19->setText(QString::fromUtf8(supplier::SupplierPhone1));
    layout.Label20->setText(QString::fromUtf8(supplier::SupplierPhone2));
    layout.Label21->setText(QString::fromUtf8(supplier::SupplierPhone3));
    layout.Label24->setText(QString::fromUtf8(supplier::SupplierMail));
    layout.Label25->setText(QString::fromUtf8(supplier::SupplierSite));
    layOutLabels(form, pixelFont(QStringLiteral("Tahoma"), 12),
                 {{layout.Label24, layout.Label22}, {layout.Label25, layout.Label23}});
}
