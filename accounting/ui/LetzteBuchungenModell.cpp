#include "accounting/ui/LetzteBuchungenModell.h"

namespace domv {

LetzteBuchungenModell::LetzteBuchungenModell(QObject* parent)
    : QAbstractTableModel(parent)
{
}

void LetzteBuchungenModell::setzen(QList<LetzteBuchungen::Zeile> zeilen)
{
    if (!m_zeilen.isEmpty()) {
        beginRemoveRows({}, 0, int(m_zeilen.size()) - 1);
        m_zeilen.clear();
        endRemoveRows();
    }
    if (zeilen.isEmpty())
        return;
    beginInsertRows({}, 0, int(zeilen.size()) - 1);
    m_zeilen = std::move(zeilen);
    endInsertRows();
}

void LetzteBuchungenModell::beschriften(const QStringList& titel)
{
    m_titel = titel;
    emit headerDataChanged(Qt::Horizontal, 0, kSpalten - 1);
}

int LetzteBuchungenModell::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_zeilen.size());
}

int LetzteBuchungenModell::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kSpalten;
}

QVariant LetzteBuchungenModell::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_zeilen.size())
        return {};
    const int spalte = index.column();
    if (role == Qt::TextAlignmentRole)
        return spalte == 5 || spalte == 8 || spalte == 9 ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    const LetzteBuchungen::Zeile& z = m_zeilen[index.row()];
    switch (spalte) {
    case 0: return z.haus;
    case 1: return z.datum;
    case 2: return z.wdatum;
    case 3: return z.konto;
    case 4: return z.gegenkonto;
    case 5: return z.belegNr;
    case 6: return z.bemerkung;
    case 7: return z.text;
    case 8: return z.mwst;
    case 9: return z.betrag;
    case 10: return QString::number(z.bnr);
    case 11: return QString::number(z.opBetrag, 'f', 2);
    case 12: return QString::number(z.lbnr);
    default: return {};
    }
}

QVariant LetzteBuchungenModell::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_titel.size())
        return m_titel[section];
    return QAbstractTableModel::headerData(section, orientation, role);
}

}
