// "Buchung suchen" (help context 193): searches the rows of the list the lists
// window shows and returns the number of the booking picked.
#pragma once
#include "accounting/Buchungssuche.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QTableWidget;

namespace domv {

class Dataset;
class TNumberEdit;

class TBuSuchDlg : public QDialog {
    Q_OBJECT
public:
    // liste: the lists window's dataset; art: "KTOBUCH", "ZahlUebersicht",
    // "Journal" or another kind; bankText: its bank choice; kontoauszug: the tab
    // "Kontoauszugs-Nr." is shown.
    TBuSuchDlg(const Dataset& liste, const QString& art, const QString& bankText, bool kontoauszug, QWidget* parent = nullptr);

    // The chosen booking after OK.
    int GefundeneBNR = -1;

    void SuchenBtnClick();
    void GeheZuBtnClick();
    void TrefferSuchen();
    int trefferAnzahl() const { return int(m_treffer.size()); }

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    Buchungssuche::Kriterien kriterien() const;

    const Dataset& m_liste;
    QString m_art;
    QString m_bankText;
    QList<Buchungssuche::Treffer> m_treffer;
    QTabWidget* m_tabs = nullptr;
    TNumberEdit* m_betrag = nullptr;
    QLineEdit* m_text = nullptr;
    QLineEdit* m_belegNr = nullptr;
    QLineEdit* m_kauszugNr = nullptr;
    QComboBox* m_jahr = nullptr;
    QTableWidget* m_grid = nullptr;
    QLabel* m_leer = nullptr;
};

}
