#include "TMainForm.h"

#include "CatalogueBuilder.h"
#include "ComboBoxPickList.h"
#include "HandlerGuard.h"
#include "LineEditTextBox.h"

#include <QComboBox>

TMainForm* MainForm = nullptr;

// The calculator core sees the window's controls through these adapters.
struct TMainForm::Controls {
    ComboBoxPickList types;
    ComboBoxPickList diameters;
    ComboBoxPickList thicknesses;
    LineEditTextBox length;
    LineEditTextBox weight;
    SelectionCascade cascade;

    explicit Controls(TMainForm& form)
        : types(*form.TypeCB), diameters(*form.DiameterCB), thicknesses(*form.ThicknessCB),
          length(*form.LengthEdit), weight(*form.WeightEdit),
          cascade({types, diameters, thicknesses, length, weight}, form.FMassPerMetre) {}
};

TMainForm::TMainForm() = default;

TMainForm::~TMainForm() {
    if (MainForm == this)
        MainForm = nullptr;
}

void TMainForm::ApplyLayout() {
    setupUi(this);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    FControls = std::make_unique<Controls>(*this);

    OnCreate = [this](QObject* sender) { FormCreate(sender); };
    // `activated` is a user's pick only, by mouse or keyboard; code setting the index emits none.
    connect(TypeCB, &QComboBox::activated, this, guarded([this] { TypeCBChange(TypeCB); }));
    connect(DiameterCB, &QComboBox::activated, this, guarded([this] { DiameterCBChange(DiameterCB); }));
    connect(ThicknessCB, &QComboBox::activated, this, guarded([this] { ThicknessCBChange(ThicknessCB); }));
}

void TMainForm::FormCreate(QObject*) {
    BuildCatalogue();
    FillTypeList();
}

void TMainForm::BuildCatalogue() {
    FCatalogue = catalogue::buildTree(catalogue::pipeTypes());
}

void TMainForm::FillTypeList() {
    FControls->cascade.fillTypeList(*FCatalogue);
}

void TMainForm::TypeCBChange(QObject*) {
    if (FCatalogue)
        FControls->cascade.typeChanged(*FCatalogue);
}

void TMainForm::DiameterCBChange(QObject*) {
    if (FCatalogue)
        FControls->cascade.diameterChanged(*FCatalogue);
}

void TMainForm::ThicknessCBChange(QObject*) {
    if (FCatalogue)
        FControls->cascade.thicknessChanged(*FCatalogue);
}
