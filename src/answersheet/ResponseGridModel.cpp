/*
 * Presents one grid of a ResponseSheet as a read-only table whose column count comes from the
 * grid's kind and is fixed at construction. Every value is read from the sheet when asked for. The
 * sheet's RowChanged signal becomes dataChanged for this grid's answer cells, so marks and cursor
 * moves made on the sheet redraw here.
 */
#include "answersheet/ResponseGridModel.h"

#include "answersheet/ItemKind.h"
#include "answersheet/ResponseSheet.h"

ResponseGridModel::ResponseGridModel(ResponseSheet& sheet, int grid, QObject* parent)
    : QAbstractTableModel(parent), sheet_(sheet), grid_(grid),
      columns_(1 + ItemKind::HighestCode(sheet.Grid(grid).kind)) {
    connect(&sheet_, &ResponseSheet::RowChanged, this, &ResponseGridModel::OnRowChanged);
}

int ResponseGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : sheet_.RowCount(grid_);
}

int ResponseGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : columns_;
}

QVariant ResponseGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    // Model row 0 is sheet row 1.
    const int row = index.row() + 1;
    const int column = index.column();
    if (column == 0) {
        switch (role) {
        case Qt::DisplayRole:
            return QStringLiteral("%1.").arg(sheet_.ItemAt(grid_, row));
        case Qt::BackgroundRole:
            return QColor(Qt::white);
        case Qt::ForegroundRole:
            return ItemNumberText;
        case Qt::TextAlignmentRole:
            return int(Qt::AlignRight | Qt::AlignVCenter);
        default:
            return {};
        }
    }
    const ResponseSheet::Mark mark = sheet_.MarkAt(grid_, row);
    const bool current = sheet_.IsHighlighted(grid_, row);
    switch (role) {
    case Qt::DisplayRole:
        // An invalid row shows its stored character in every answer cell, not just in one column.
        if (mark.invalid) return QString(mark.shown);
        return mark.column == column ? QStringLiteral("X") : QString();
    case Qt::BackgroundRole:
        // The cyan current row wins over red and green, and its text turns black.
        if (current) return CurrentRowBackground;
        if (mark.invalid) return InvalidBackground;
        return mark.column == column ? MarkBackground : QColor(Qt::white);
    case Qt::ForegroundRole:
        return mark.invalid && !current ? QColor(Qt::white) : QColor(Qt::black);
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    case Qt::ToolTipRole:
        if (mark.invalid)
            return QStringLiteral("Stored answer \"%1\" is not a choice of this item: type the "
                                  "correct answer.")
                .arg(sheet_.AnswerOf(sheet_.ItemAt(grid_, row)));
        return {};
    default:
        return {};
    }
}

QVariant ResponseGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    return section == 0 ? QStringLiteral("Num") : QString::number(section);
}

Qt::ItemFlags ResponseGridModel::flags(const QModelIndex& index) const {
    // Enabled only: cells are neither selectable nor editable through the model.
    return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
}

void ResponseGridModel::OnRowChanged(int grid, int row) {
    if (grid != grid_) return;
    // Only columns 1..n are refreshed, since the item number in column 0 never changes; rows of
    // other grids were filtered out above.
    emit dataChanged(index(row - 1, 1), index(row - 1, columns_ - 1));
}
