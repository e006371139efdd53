#include "database/RowFiller.h"
#include "database/RowSource.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A row that has only its fields' names.
class NamedFields : public RowSource
{
public:
    // Takes the list over, so FieldNames() can hand out a pointer that stays valid as long as the
    // row itself.
    explicit NamedFields(QStringList names) : m_names(std::move(names)) {}
    int FieldCount() const override { return int(m_names.size()); }
    QString FieldName(int index) const override { return m_names.value(index); }
    const QStringList* FieldNames() const override { return &m_names; }
    // Finding positions needs names only, so this row has no values to give.
    const QVariant* FieldRef(int, QVariant&, vb::Err* = nullptr) const override { return nullptr; }
    TextField ReadText(int, QString&, QDate&, QTime&) const override { return TextField::Other; }

private:
    QStringList m_names;
};

// Builds a new ColumnPositions on each call, so anything remembered between calls lies outside
// that object. A name that no field has gives -1.
std::vector<int> Positions(const RowSource& row, const std::vector<const char*>& names)
{
    const ColumnPositions columns(row, names.data(), int(names.size()));
    std::vector<int> positions;
    for (int i = 0; i < int(names.size()); ++i)
        positions.push_back(columns[i]);
    return positions;
}

} // namespace

// Positions found once are found again for the same fields, and never for other fields, other
// names in the same array, or once many other lists have been found since.
TEST(ColumnPositions, EachListOfFieldsGetsThePositionsOfItsOwnNames)
{
    // "EQP_ID" stands at 0 and 2, and the first must win. "eqp_nom" has to be found by its
    // upper-case name at 1.
    const NamedFields first({"EQP_ID", "eqp_nom", "EQP_ID", "MFX_EQP_ID"});
    const NamedFields reordered({"MFX_EQP_ID", "EQP_NOM", "EQP_ID", "OTHER"});
    std::vector<const char*> names = {"EQP_ID", "EQP_NOM", "MFX_EQP_ID", "MISSING"};
    struct Case
    {
        const char* what;
        const RowSource* row;
        std::vector<const char*> names;
        std::vector<int> positions;
    };
    const std::vector<Case> cases = {
        {"letter case aside, the first field of a name", &first, names, {0, 1, 3, -1}},
        {"the same names in other fields", &reordered, names, {2, 1, 0, -1}},
        {"the first fields again", &first, names, {0, 1, 3, -1}},
        {"other names in the same array",
         &first,
         {"MFX_EQP_ID", "EQP_ID", "OTHER", "EQP_NOM"},
         {3, 0, -1, 1}},
        {"fewer names", &reordered, {"EQP_ID"}, {2}},
    };
    for (const Case& test : cases) {
        // No case has more names than the four the vector began with, so it can keep its storage
        // and the next lookup sees the same address with other names.
        names = test.names; // the same array, its contents changed
        EXPECT_EQ(Positions(*test.row, names), test.positions) << test.what;
    }
    // Many lists found since the first.
    std::vector<NamedFields> others;
    // Forty lists that differ in their first field, F0 to F39, with "EQP_ID" at index 1 in each.
    for (int i = 0; i < 40; ++i)
        others.emplace_back(QStringList{QStringLiteral("F%1").arg(i), QStringLiteral("EQP_ID")});
    for (const NamedFields& other : others)
        EXPECT_EQ(Positions(other, {"EQP_ID"}), std::vector<int>{1});
    // The first two lists are asked for again after the forty, with name arrays that are new.
    EXPECT_EQ(Positions(first, {"EQP_ID", "EQP_NOM", "MFX_EQP_ID", "MISSING"}),
              (std::vector<int>{0, 1, 3, -1}));
    EXPECT_EQ(Positions(reordered, {"EQP_ID", "EQP_NOM", "MFX_EQP_ID", "MISSING"}),
              (std::vector<int>{2, 1, 0, -1}));
}
