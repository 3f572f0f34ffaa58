#pragma once

// The calculator's window and where its behaviour starts.
// - A pick: `QComboBox::activated` on a list reaches TypeCBChange, DiameterCBChange or
//   ThicknessCBChange, which runs the cascade (calculator/SelectionCascade) from that list down:
//   the lists below refilled, their first items selected, the mass per metre set anew, both boxes 0.
// - A calculation: Enter in a box (EditKeyPress, through framework/KeyPressEvent) or the button
//   (CalcBtnClick) runs Calculate: calculator/Conversion reads both boxes, computes the other
//   quantity and writes both; a screen reader is told the result.
// - A fold: a click on the toggle picture (RollImageClick) sets the window's outer height, 305 or
//   660 pixels, through framework/window/WindowGeometry; framework/window/WindowFold then hides
//   what the bottom edge cuts off and tells assistive technology whether the window is expanded.
// Every handler is bound in ApplyLayout through framework/HandlerGuard, which shows an error that
// escapes it and lets the program go on.

#include "calculator/SelectionCascade.h"
#include "catalogue/TSList.h"
#include "framework/TForm.h"
#include "ui_TMainForm.h"

#include <memory>

// The calculator's only window. Its behaviour is the handlers that its layout binds.
class TMainForm final : public TForm, private Ui::MainFormLayout {
    Q_OBJECT
public:
    TMainForm();
    ~TMainForm() override;

    // Applies the stored layout: every control with its properties and event bindings.
    void ApplyLayout();

    void FormCreate(QObject* Sender);
    void TypeCBChange(QObject* Sender);
    void DiameterCBChange(QObject* Sender);
    void ThicknessCBChange(QObject* Sender);
    void CalcBtnClick(QObject* Sender);
    void EditKeyPress(QObject* Sender, char16_t& Key);
    void Label24Click(QObject* Sender);
    void Label25Click(QObject* Sender);
    void RollImageClick(QObject* Sender);

    // Read access for tests and tools; nothing in the program needs the catalogue's.
    const TSList* catalogue() const { return FCatalogue; }
    // The mass in kilograms of one metre of the selected size, as the cascade set it.
    double massPerMetre() const;

private:
    void BuildCatalogue();
    void FillTypeList();
    void Calculate();

    struct Wiring;

    // The catalogue's root from FormCreate on: constant data, never changed or released.
    const TSList* FCatalogue = nullptr;
    std::unique_ptr<Wiring> FWiring;
};

// The one main window, set as soon as the object exists, before its layout is applied.
extern TMainForm* MainForm;
