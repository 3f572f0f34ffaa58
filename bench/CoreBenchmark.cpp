// The core's operations on their own, and the window's handlers on a real window made once on the
// offscreen platform.
#include "calculator/Conversion.h"
#include "calculator/SelectionCascade.h"
#include "catalogue/Catalogue.h"
#include "main/ProgramStart.h"
#include "main/TMainForm.h"
#include "tests/support/FakeControls.h"

#include <QComboBox>
#include <QLineEdit>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct CoreControls {
    FakePickList types, diameters, thicknesses;
    FakeTextBox length, weight;
    SelectionCascade cascade{{types, diameters, thicknesses, length, weight}, catalogue::tree()};
};

void FillTypeList(benchmark::State& state) {
    CoreControls controls;
    for (auto _ : state) {
        controls.types.clear();
        controls.cascade.fillTypeList();
        benchmark::DoNotOptimize(controls.cascade.massPerMetre());
    }
}
BENCHMARK(FillTypeList);

void Calculate(benchmark::State& state) {
    FakeTextBox length, weight;
    for (auto _ : state) {
        length.value = "12.5";
        conversion::calculate(length, weight, 1.58);
        benchmark::DoNotOptimize(weight.value);
    }
}
BENCHMARK(Calculate);

QComboBox* windowList(const char* name) {
    return MainForm->findChild<QComboBox*>(QLatin1String(name));
}

// The whole creation event: the catalogue taken and the three lists filled.
void WindowFormCreate(benchmark::State& state) {
    QComboBox* types = windowList("TypeCB");
    for (auto _ : state) {
        state.PauseTiming();
        types->clear();
        state.ResumeTiming();
        MainForm->FormCreate(MainForm);
    }
}
BENCHMARK(WindowFormCreate);

// One pick in a list, alternating between two items so that every pick changes the selection.
void pick(benchmark::State& state, void (TMainForm::*handler)(QObject*), const char* name) {
    QComboBox* list = windowList(name);
    int index = 0;
    for (auto _ : state) {
        list->setCurrentIndex(index);
        (MainForm->*handler)(list);
        index = 1 - index;
    }
    list->setCurrentIndex(0);
    (MainForm->*handler)(list);
}
BENCHMARK_CAPTURE(pick, TypeCBChange, &TMainForm::TypeCBChange, "TypeCB");
BENCHMARK_CAPTURE(pick, DiameterCBChange, &TMainForm::DiameterCBChange, "DiameterCB");
BENCHMARK_CAPTURE(pick, ThicknessCBChange, &TMainForm::ThicknessCBChange, "ThicknessCB");

void WindowCalcBtnClick(benchmark::State& state) {
    auto* length = MainForm->findChild<QLineEdit*>(QStringLiteral("LengthEdit"));
    for (auto _ : state) {
        length->setText(QStringLiteral("12.5"));
        MainForm->CalcBtnClick(MainForm);
    }
}
BENCHMARK(WindowCalcBtnClick);

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    int qtArgc = 1;
    char* qtArgs[] = {argv[0], nullptr};
    TApplication application(qtArgc, qtArgs);
    startProgram();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
