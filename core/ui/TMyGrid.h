#pragma once
#include <QTableWidget>
#include <array>

namespace domv {

// A string grid with fixed rows and columns as cells, marker columns, per-column
// alignment and format codes (characters 129 to 136) at the start of a cell text.
// A row is marked when its column 0 holds " ".
class TMyGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit TMyGrid(QWidget* parent = nullptr);

    bool AllowSelections = true;
    bool AllowAutoResize = true;
    std::array<quint8, 31> ColAlign{}; // 0 left, 1 right, 2 centred
    int MarkerCols = 0;                // columns left of it are marker columns
    bool NegativeRed = false;
    bool OwnDrawingOff = false;

    int FixedRows() const { return m_fixedRows; }
    int FixedCols() const { return m_fixedCols; }
    void setFixedRows(int n);
    void setFixedCols(int n);

    QString Cells(int col, int row) const;
    void setCells(int col, int row, const QString& text);
    bool isMarked(int row) const;

    void AlleMarkieren();
    void KeineMarkieren();
    void ToggleMarks(int fromRow, int toRow);
    void StretchColumns();
    void FitColumn(int col);
    // The first column that stretching and fitting may change.
    int firstStretchableColumn() const { return std::max(m_fixedCols, MarkerCols); }

signals:
    void OnBeforeLMouseClick(QObject* sender, int x, int y);
    void OnBeforeRMouseClick(QObject* sender, int x, int y);
    void OnColWidthsChanged(QObject* sender);
    void OnMarkerChanged(QObject* sender, int row);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    void setMark(int row, bool on);
    int m_fixedRows = 1;
    int m_fixedCols = 1;
};

}
