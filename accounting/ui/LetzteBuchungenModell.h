#pragma once
#include "accounting/LetzteBuchungen.h"

#include <QAbstractTableModel>
#include <QStringList>

namespace domv {

// The booking dialog's list of last bookings: the rows as the reader made them,
// their texts shown as they stand instead of copied into an item per cell. The
// columns are the row's texts in the list's order, then BNR, OPBETRAG, LBNR.
class LetzteBuchungenModell : public QAbstractTableModel {
public:
    static constexpr int kSpalten = 13;

    explicit LetzteBuchungenModell(QObject* parent = nullptr);

    // The rows replace the ones shown: selection and current row go, as with any refill.
    void setzen(QList<LetzteBuchungen::Zeile> zeilen);
    void beschriften(const QStringList& titel);
    const LetzteBuchungen::Zeile& zeile(int r) const { return m_zeilen[r]; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<LetzteBuchungen::Zeile> m_zeilen;
    QStringList m_titel;
};

}
