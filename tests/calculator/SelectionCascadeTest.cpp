#include "SelectionCascade.h"
#include "FakeControls.h"

#include <QTest>

#include <initializer_list>
#include <utility>

namespace {

using Walls = std::initializer_list<std::pair<const char*, double>>;

std::unique_ptr<TSListItem> entry(const char* name, double value = 0.0) {
    auto item = std::make_unique<TSListItem>();
    item->Name = name;
    item->Value = value;
    return item;
}

std::unique_ptr<TSListItem> diameter(const char* name, Walls walls) {
    auto item = entry(name);
    item->SubList = std::make_unique<TSList>();
    for (const auto& [wall, mass] : walls)
        item->SubList->Items.push_back(entry(wall, mass));
    return item;
}

// Two types, the second with a diameter that has no walls and a type with no diameters.
std::unique_ptr<TSList> smallCatalogue() {
    auto root = std::make_unique<TSList>();
    auto first = entry("A");
    first->SubList = std::make_unique<TSList>();
    first->SubList->Items.push_back(diameter("20", {{"4", 1.58}, {"3.5", 1.42}}));
    first->SubList->Items.push_back(diameter("57", {{"13", 14.11}, {"4", 5.23}, {"3", 4.0}}));
    auto second = entry("B");
    second->SubList = std::make_unique<TSList>();
    second->SubList->Items.push_back(diameter("10", {{"2.5", 0.462}, {"2", 0.395}}));
    second->SubList->Items.push_back(diameter("12", {}));
    auto empty = entry("C");
    empty->SubList = std::make_unique<TSList>();
    root->Items.push_back(std::move(first));
    root->Items.push_back(std::move(second));
    root->Items.push_back(std::move(empty));
    return root;
}

using Texts = std::vector<std::string>;

} // namespace

class SelectionCascadeTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TSList> catalogue_;
    FakePickList types_, diameters_, thicknesses_;
    RecordingTextBox length_, weight_;
    double mass_ = -1.0;
    std::unique_ptr<SelectionCascade> cascade_;

    void userPicks(FakePickList& list, int index) {
        list.index = index;
        if (&list == &types_)
            cascade_->typeChanged(*catalogue_);
        else if (&list == &diameters_)
            cascade_->diameterChanged(*catalogue_);
        else
            cascade_->thicknessChanged(*catalogue_);
    }

private slots:
    void init() {
        catalogue_ = smallCatalogue();
        types_ = {}, diameters_ = {}, thicknesses_ = {};
        length_ = {}, weight_ = {};
        mass_ = -1.0;
        cascade_ = std::make_unique<SelectionCascade>(
            SelectionCascade::Controls{types_, diameters_, thicknesses_, length_, weight_}, mass_);
        cascade_->fillTypeList(*catalogue_);
    }

    void fillSelectsFirstEntryOfEveryLevel() {
        QCOMPARE(types_.items, (Texts{"A", "B", "C"}));
        QCOMPARE(types_.index, 0);
        QCOMPARE(diameters_.items, (Texts{"20", "57"}));
        QCOMPARE(diameters_.index, 0);
        QCOMPARE(thicknesses_.items, (Texts{"4", "3.5"}));
        QCOMPARE(thicknesses_.index, 0);
        QCOMPARE(mass_, 1.58);
        QCOMPARE(length_.writes, Texts{"0"});
        QCOMPARE(weight_.writes, Texts{"0"});
    }

    void pickRefillsEveryLowerList() {
        userPicks(diameters_, 1);
        QCOMPARE(thicknesses_.items, (Texts{"13", "4", "3"}));
        QCOMPARE(thicknesses_.index, 0);
        QCOMPARE(mass_, 14.11);
        userPicks(thicknesses_, 1);
        QCOMPARE(mass_, 5.23);
        QCOMPARE(diameters_.items, (Texts{"20", "57"}));

        userPicks(types_, 1);
        QCOMPARE(diameters_.items, (Texts{"10", "12"}));
        QCOMPARE(thicknesses_.items, (Texts{"2.5", "2"}));
        QCOMPARE(mass_, 0.462);
        // Back to the first type: first items again, not the earlier selection.
        userPicks(types_, 0);
        QCOMPARE(diameters_.index, 0);
        QCOMPARE(thicknesses_.items, (Texts{"4", "3.5"}));
        QCOMPARE(mass_, 1.58);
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
        QCOMPARE(mass_, 0.462);
        QCOMPARE(length_.value, std::string("7"));

        userPicks(types_, 2);
        QVERIFY(diameters_.items.empty());
        QVERIFY(thicknesses_.items.empty());
        QCOMPARE(mass_, 0.462);
    }
};

QTEST_APPLESS_MAIN(SelectionCascadeTest)
#include "SelectionCascadeTest.moc"
