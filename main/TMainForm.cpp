#include "TMainForm.h"

#include "ComboBoxPickList.h"
#include "LineEditTextBox.h"
#include "StoredLayout.h"
#include "calculator/Conversion.h"
#include "catalogue/Catalogue.h"
#include "framework/ClickEvent.h"
#include "framework/DesktopShell.h"
#include "framework/HandlerGuard.h"
#include "framework/KeyPressEvent.h"
#include "framework/accessibility/ValueChangeAnnouncer.h"
#include "framework/pictures/PictureView.h"
#include "framework/window/WindowFold.h"
#include "framework/window/WindowGeometry.h"
#include "main/SupplierContacts.h"

#include <QComboBox>
#include <QIcon>
#include <QPixmap>

TMainForm* MainForm = nullptr;

namespace {

// Outer heights of the window, caption bar and frame included; not scaled with the layout.
constexpr int kToggleThreshold = 600;
constexpr int kExpandedHeight = 660;
constexpr int kCollapsedHeight = 305;

} // namespace

// What the window wires its controls to: the calculator core, through these adapters, and the
// screen reader. The cascade walks the built-in catalogue, constant data that is there before the
// window is made, and keeps the mass per metre of the selected size.
struct TMainForm::Wiring {
    ComboBoxPickList types;
    ComboBoxPickList diameters;
    ComboBoxPickList thicknesses;
    LineEditTextBox length;
    LineEditTextBox weight;
    SelectionCascade cascade;
    // A screen reader hears what the program changes in them.
    ValueChangeAnnouncer& announcer;

    explicit Wiring(TMainForm& form)
        : types(*form.TypeCB), diameters(*form.DiameterCB), thicknesses(*form.ThicknessCB),
          length(*form.LengthEdit), weight(*form.WeightEdit),
          cascade({types, diameters, thicknesses, length, weight}, catalogue::tree()),
          announcer(ValueChangeAnnouncer::watch(
              form, {form.TypeCB, form.DiameterCB, form.ThicknessCB, form.LengthEdit, form.WeightEdit})) {}
};

TMainForm::TMainForm() = default;

TMainForm::~TMainForm() {
    if (MainForm == this)
        MainForm = nullptr;
}

void TMainForm::ApplyLayout() {
    applyStoredLayout(*this, *this);
    // The layout's 32-pixel icon, and the sizes that task bars and switchers ask at other scales. As
    // bare pixels, not five PNGs to decode: 1.56 M of 90.2 M instructions and 0.16 MiB of memory to
    // the first paint, time within the noise (tools/run-benchmarks --profile, Qt 6.4.2).
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64})
        icon.addPixmap(QPixmap::fromImage(
            readPixels(QStringLiteral(":/pictures/icon-%1.rgba").arg(size), QSize(size, size))));
    setWindowIcon(icon);

    FWiring = std::make_unique<Wiring>(*this);

    OnCreate = [this](QObject* sender) { FormCreate(sender); };
    // `activated` is a user's pick only, by mouse or keyboard; code setting the index emits none.
    connect(TypeCB, &QComboBox::activated, this, guarded([this] { TypeCBChange(TypeCB); }));
    connect(DiameterCB, &QComboBox::activated, this, guarded([this] { DiameterCBChange(DiameterCB); }));
    connect(ThicknessCB, &QComboBox::activated, this, guarded([this] { ThicknessCBChange(ThicknessCB); }));
    connect(CalcBtn, &QPushButton::clicked, this, guarded([this] { CalcBtnClick(CalcBtn); }));
    const auto keyPress = guarded([this](QObject* sender, char16_t& key) { EditKeyPress(sender, key); });
    KeyPressEvent::bind(*LengthEdit, keyPress);
    KeyPressEvent::bind(*WeightEdit, keyPress);
    ClickEvent::bind(*Label24, guarded([this](QObject* sender) { Label24Click(sender); }));
    ClickEvent::bind(*Label25, guarded([this](QObject* sender) { Label25Click(sender); }));
    ClickEvent::bind(*RollImage, guarded([this](QObject* sender) { RollImageClick(sender); }));
    WindowFold::bind(
        *this, *RollImage,
        {QStringLiteral("Сведения о поставщике скрыты"), QStringLiteral("Сведения о поставщике показаны")});
}

void TMainForm::FormCreate(QObject*) {
    BuildCatalogue();
    FillTypeList();
}

void TMainForm::BuildCatalogue() {
    FCatalogue = &catalogue::tree();
}

void TMainForm::FillTypeList() {
    FWiring->cascade.fillTypeList();
}

void TMainForm::TypeCBChange(QObject*) {
    FWiring->cascade.typeChanged();
}

void TMainForm::DiameterCBChange(QObject*) {
    FWiring->cascade.diameterChanged();
}

void TMainForm::ThicknessCBChange(QObject*) {
    FWiring->cascade.thicknessChanged();
}

double TMainForm::massPerMetre() const {
    return FWiring->cascade.massPerMetre();
}

void TMainForm::CalcBtnClick(QObject*) {
    Calculate();
}

void TMainForm::EditKeyPress(QObject*, char16_t& Key) {
    if (Key == u'\r')
        Calculate();
}

void TMainForm::Calculate() {
    conversion::calculate(FWiring->length, FWiring->weight, massPerMetre());
    // The result is told even where it is what the boxes showed already.
    FWiring->announcer.tell(*LengthEdit);
    FWiring->announcer.tell(*WeightEdit);
}

void TMainForm::Label24Click(QObject*) {
    shellOpen(*this, std::string("mailto:") + supplier::SupplierMail);
}

void TMainForm::Label25Click(QObject*) {
    shellOpen(*this, supplier::SupplierSite);
}

void TMainForm::RollImageClick(QObject*) {
    const int height = outerHeight(*this);
    setOuterHeight(*this, height <= kToggleThreshold ? kExpandedHeight : kCollapsedHeight);
}
