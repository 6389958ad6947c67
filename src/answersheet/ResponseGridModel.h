#pragma once
#include <QAbstractTableModel>
#include <QColor>

class ResponseSheet;

// One grid of the answer-entry window as a table: column 0 the item number ("85."), columns
// 1..n the answer codes of the grid's kind. It only presents the sheet: the "X" on green for
// the stored code, the cyan current row, a flagged row in red for a stored code the grid has
// no column for. Model rows count from 0; the sheet's rows from 1.
class ResponseGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static inline const QColor ItemNumberText{0, 0, 128};
    static inline const QColor MarkBackground{0, 255, 0};
    static inline const QColor CurrentRowBackground{0, 255, 255};
    static inline const QColor InvalidBackground{255, 0, 0};

    ResponseGridModel(ResponseSheet& sheet, int grid, QObject* parent = nullptr);

    int Grid() const { return grid_; }
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void OnRowChanged(int grid, int row);
    ResponseSheet& sheet_;
    int grid_;
    int columns_;
};
