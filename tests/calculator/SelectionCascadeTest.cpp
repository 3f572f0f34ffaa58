#include "calculator/SelectionCascade.h"
#include "tests/support/FakeControls.h"

#include <QTest>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr TSListItem wall(std::string_view name, double mass) {
    return {mass, name, nullptr};
}

constexpr TSListItem entry(std::string_view name, const TSList& subList) {
    return {0.0, name, &subList};
}

// Two types, the second with a diameter that has no walls and a type with no diameters.
constexpr TSListItem a20Walls[] = {wall("4", 1.58), wall("3.5", 1.42)};
constexpr TSListItem a57Walls[] = {wall("13", 14.11), wall("4", 5.23), wall("3", 4.0)};
constexpr TSListItem b10Walls[] = {wall("2.5", 0.462), wall("2", 0.395)};
constexpr TSList a20{a20Walls}, a57{a57Walls}, b10{b10Walls}, none{};
constexpr TSListItem aDiameters[] = {entry("20", a20), entry("57", a57)};
constexpr TSListItem bDiameters[] = {entry("10", b10), entry("12", none)};
constexpr TSList a{aDiameters}, b{bDiameters};
constexpr TSListItem types[] = {entry("A", a), entry("B", b), entry("C", none)};
constexpr TSList smallCatalogue{types};

using Texts = std::vector<std::string>;

} // namespace

class SelectionCascadeTest : public QObject {
    Q_OBJECT

    FakePickList types_, diameters_, thicknesses_;
    RecordingTextBox length_, weight_;
    std::unique_ptr<SelectionCascade> cascade_;

    double mass() const { return cascade_->massPerMetre(); }

    void userPicks(FakePickList& list, int index) {
        list.index = index;
        if (&list == &types_)
            cascade_->typeChanged();
        else if (&list == &diameters_)
            cascade_->diameterChanged();
        else
            cascade_->thicknessChanged();
    }

private slots:
    void init() {
        types_ = {}, diameters_ = {}, thicknesses_ = {};
        length_ = {}, weight_ = {};
        cascade_ = std::make_unique<SelectionCascade>(
            SelectionCascade::Controls{types_, diameters_, thicknesses_, length_, weight_}, smallCatalogue);
        cascade_->fillTypeList();
    }

    void fillSelectsFirstEntryOfEveryLevel() {
        QCOMPARE(types_.items, (Texts{"A", "B", "C"}));
        QCOMPARE(types_.index, 0);
        QCOMPARE(diameters_.items, (Texts{"20", "57"}));
        QCOMPARE(diameters_.index, 0);
        QCOMPARE(thicknesses_.items, (Texts{"4", "3.5"}));
        QCOMPARE(thicknesses_.index, 0);
        QCOMPARE(mass(), 1.58);
        QCOMPARE(length_.writes, Texts{"0"});
        QCOMPARE(weight_.writes, Texts{"0"});
    }

    void pickRefillsEveryLowerList() {
        userPicks(diameters_, 1);
        QCOMPARE(thicknesses_.items, (Texts{"13", "4", "3"}));
        QCOMPARE(thicknesses_.index, 0);
        QCOMPARE(mass(), 14.11);
        userPicks(thicknesses_, 1);
        QCOMPARE(mass(), 5.23);
        QCOMPARE(diameters_.items, (Texts{"20", "57"}));

        userPicks(types_, 1);
        QCOMPARE(diameters_.items, (Texts{"10", "12"}));
        QCOMPARE(thicknesses_.items, (Texts{"2.5", "2"}));
        QCOMPARE(mass(), 0.462);
        // Back to the first type: first items again, not the earlier selection.
        userPicks(types_, 0);
        QCOMPARE(diameters_.index, 0);
        QCOMPARE(thicknesses_.items, (Texts{"4", "3.5"}));
        QCOMPARE(mass(), 1.58);
    }

    void everyPickResetsBothBoxes() {
        for (FakePickList* list : {&types_, &diameters_, &thicknesses_}) {
            length_.value = "12,50";
            weight_.value = "19,75";
            userPicks(*list, list->index);
            QCOMPARE(length_.value, std::string("0"));
            QCOMPARE(weight_.value, std::string("0"));
        }
    }

    // Never the case with the built-in catalogue; the lower lists stay empty and the mass is kept.
    void emptyListsLeaveMassUnchanged() {
        userPicks(types_, 1);
        length_.value = "7";
        userPicks(diameters_, 1);
        QVERIFY(thicknesses_.items.empty());
        QCOMPARE(thicknesses_.index, -1);
        QCOMPARE(mass(), 0.462);
        QCOMPARE(length_.value, std::string("7"));

        userPicks(types_, 2);
        QVERIFY(diameters_.items.empty());
        QVERIFY(thicknesses_.items.empty());
        QCOMPARE(mass(), 0.462);
    }
};

QTEST_APPLESS_MAIN(SelectionCascadeTest)
#include "SelectionCascadeTest.moc"
