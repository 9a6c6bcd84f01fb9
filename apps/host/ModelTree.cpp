/*
 * Rebuilds a read-only tree of the whole model on each refresh: a Parameters node, then a Markers
 * node and a Fields node with their counts and one child per marker or field. Each property row is
 * labeled with its index and its known name and shows the value from the designer's getter.
 * refresh clears the tree first, so nothing of an earlier model stays.
 */
#include "ModelTree.h"

#include "model/FieldProperties.h"
#include "model/MarkerProperties.h"
#include "model/ModelProperties.h"
#include "platform/qt/Cp1252.h"

#include <ambrel/Ambrel.h>

#include <QHeaderView>

#include <array>

namespace ambrel::host {

namespace {

// The names of the enumeration's indexes, as a host knows them.
constexpr auto ParameterNames = propertyNames(ParameterProperties);
constexpr auto MarkerNames = propertyNames(MarkerProperties);
constexpr auto FieldNames = propertyNames(FieldProperties);

// Text, integers and booleans print as they are; Empty and Missing print as an empty cell.
QString shown(const Variant& value) {
    switch (value.type()) {
    case Variant::Type::Text:
        return toQString(value.asText());
    case Variant::Type::Integer:
        return QString::number(value.asInteger());
    case Variant::Type::Boolean:
        return value.asBoolean() ? QStringLiteral("True") : QStringLiteral("False");
    case Variant::Type::Empty:
    case Variant::Type::Missing:
        break;
    }
    return {};
}

template <typename Names, typename Get>
void addProperties(QTreeWidgetItem* parent, const Names& names, std::int16_t count, Get get) {
    // Runs over the count the designer reports, not over the names list. An index past the names
    // still gets a row, labeled with the number alone, e.g. "12 ".
    for (std::int16_t i = 0; i < count; ++i) {
        const std::string_view name =
            i < static_cast<std::int16_t>(names.size()) ? names[i] : std::string_view();
        new QTreeWidgetItem(parent, {QString::number(i) + QLatin1Char(' ') +
                                         QLatin1String(name.data(), name.size()),
                                     shown(get(i))});
    }
}

} // namespace

ModelTree::ModelTree(QWidget* parent)
    : QTreeWidget(parent) {
    setObjectName(QStringLiteral("modelTree"));
    setHeaderLabels({tr("Property"), tr("Value")});
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
}

void ModelTree::refresh(const Ambrel& designer) {
    clear();
    auto* parameters = new QTreeWidgetItem(this, {tr("Parameters")});
    addProperties(parameters, ParameterNames, designer.ParameterPropertyCount(),
                  [&](std::int16_t p) { return designer.ParameterPropertyGet(p); });

    const std::int16_t markerCount = designer.MarkerCount();
    auto* markers = new QTreeWidgetItem(this, {tr("Markers"), QString::number(markerCount)});
    for (std::int16_t m = 0; m < markerCount; ++m) {
        auto* marker = new QTreeWidgetItem(markers, {tr("Marker %1").arg(m)});
        // The getter lambdas capture m and f by reference, which holds because addProperties calls
        // them before the loop moves on.
        addProperties(marker, MarkerNames, designer.MarkerPropertyCount(),
                      [&](std::int16_t p) { return designer.MarkerPropertyGet(m, p); });
    }

    const std::int16_t fieldCount = designer.FieldCount();
    auto* fields = new QTreeWidgetItem(this, {tr("Fields"), QString::number(fieldCount)});
    for (std::int16_t f = 0; f < fieldCount; ++f) {
        // A field's own row shows its property 0 as its value.
        auto* field = new QTreeWidgetItem(
            fields, {tr("Field %1").arg(f), shown(designer.FieldPropertyGet(f, 0))});
        addProperties(field, FieldNames, designer.FieldPropertyCount(),
                      [&](std::int16_t p) { return designer.FieldPropertyGet(f, p); });
    }
    // Only the three top nodes are opened; each marker and field stays collapsed.
    expandItem(parameters);
    expandItem(markers);
    expandItem(fields);
}

} // namespace ambrel::host
