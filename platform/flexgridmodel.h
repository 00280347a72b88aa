#pragma once
// The cells of a FlexGrid: texts, colours and boldness addressed by the
// grid's own row and column (fixed rows included), shown to the view as a
// table whose rows start below the fixed row, the fixed row being the
// horizontal heading.
//
// A column's texts are either stored or computed from the row number (a
// column whose cells follow a rule, as the data grid's factor and level
// columns do, so a grid of many rows keeps no text per cell for them). A
// text written to a computed cell that differs from the computed one is kept
// in its place. Only cells that were given a colour or boldness keep a
// record of it.
//
// Changes reach the view as one dataChanged per batch of writes, sent when
// control returns to the event loop: a load that writes thousands of cells
// costs one repaint, not one signal a cell.

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class FlexGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using ColumnTexts = std::function<QString(int row)>;

    // What a cell shows beyond its text; an invalid colour and a bold of -1
    // leave the grid's own.
    struct Look {
        QColor back;
        QColor fore;
        int bold = -1;
    };

    // The most characters of a text that its cell shows; the cell keeps the
    // whole text.
    static constexpr qsizetype kLongestShownText = 4096;

    explicit FlexGridModel(QObject* parent = nullptr);

    int rows() const { return rows_; }
    void setRows(int rows);
    int cols() const { return int(columns_.size()); }
    void setCols(int cols);
    int fixedRows() const { return fixedRows_; }
    void setFixedRows(int rows);

    QString text(int row, int col) const;
    // Writing a text ends the number the cell held with its text.
    void setText(int row, int col, const QString& text);
    // The number a cell's text was written for, while the cell shows it.
    std::optional<double> number(int row, int col) const;
    void setNumber(int row, int col, double number) { numbers_.insert(key(row, col), number); }
    // Makes every cell of `col` show texts(row) unless written since.
    void setColumnTexts(int col, ColumnTexts texts);

    Look look(int row, int col) const { return looks_.value(key(row, col)); }
    bool hasLook(int row, int col) const { return looks_.contains(key(row, col)); }
    void setLook(int row, int col, const Look& look);

    // The heading's alignment as Qt::Alignment, or -1 for the heading's own.
    int headingAlignment(int col) const { return columns_[size_t(col)].headingAlignment; }
    void setHeadingAlignment(int col, int alignment);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    struct Column {
        QList<QString> texts;          // empty until a text is written
        std::vector<bool> written;     // computed columns: rows written since
        ColumnTexts computed;
        int headingAlignment = -1;
    };

    static quint64 key(int row, int col) { return (quint64(quint32(row)) << 32) | quint32(col); }
    QVariant cellData(int row, int col, int role) const;
    void cellChanged(int row, int col);
    void sendChanges();

    std::vector<Column> columns_;
    QHash<quint64, Look> looks_;
    QHash<quint64, double> numbers_;
    int rows_ = 0;
    int fixedRows_ = 0;
    // Cells changed since the last dataChanged, as a rectangle in grid rows.
    int changedTop_ = -1;
    int changedBottom_ = -1;
    int changedLeft_ = -1;
    int changedRight_ = -1;
    bool headingChanged_ = false;
};
