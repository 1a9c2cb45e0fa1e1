#pragma once
#include <QIcon>
#include <QIdentityProxyModel>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

class QTableView;

namespace domv {

class Dataset;

// The lists of the online-banking window over their shared datasets: the
// chosen fields in their order under their captions (set again whenever the
// dataset reopens), pictures in place of codes, and the fields of the found
// assignment in green.
class OnlineListenModell : public QIdentityProxyModel {
    Q_OBJECT
public:
    struct Spalte {
        QString feld;
        QString titel;
        int breite = 0;
        bool gruen = false;
    };
    OnlineListenModell(Dataset& ds, QTableView* view, QList<Spalte> spalten);

    // A text shown in place of the field's (nothing: the dataset's text).
    std::function<std::optional<QString>(int row, const QString& feld)> anzeige;
    // A picture in the field's cell.
    std::function<QIcon(int row, const QString& feld)> bild;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    void spaltenSetzen();

    // The bank list: "Neu" picture, short name, name, account, bank code, the
    // period of the last import, the new period and the online balance.
    static OnlineListenModell* bankListe(QTableView* view, Dataset& banken);

private:
    QString feldName(int column) const;
    Dataset& m_ds;
    QTableView* m_view;
    QList<Spalte> m_spalten;
};

}
