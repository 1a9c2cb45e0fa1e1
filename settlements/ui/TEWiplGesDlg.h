// "Geplante Beträge": the planned amounts of the new business year per cost and
// income account beside the plan in force and the old year's actual amounts, for
// the owners and (in a house of both kinds) the tenants, with the raise by a percentage.
#pragma once
#include "settlements/Planbetraege.h"

#include <QDate>
#include <QDialog>

class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;

namespace domv {

class Database;
class TNumberEdit;

class TEWiplGesDlg : public QDialog {
    Q_OBJECT
public:
    TEWiplGesDlg(Database& db, QWidget* parent = nullptr);
    ~TEWiplGesDlg() override;

    // Set by the caller before Execute.
    int Wiplzeitraum = 0;
    QString NeuVon, NeuBis; // display texts
    QDate AltVon, AltBis;
    bool Wertstellung = false; // the period dialog's basis: value date
    bool NurEigentuemer = false; // the owners-only plan or an owners' association only

    // Recomputes the old year's amounts and the proposals, shows the dialog modally;
    // true when closed with "&Fertig".
    bool Execute();

    // The raise of one tab (0 owners, 1 tenants) by its percentage.
    void Erhoehen(int tab, bool alle);

    QTabWidget* seiten() const { return m_seiten; }
    QTableWidget* grid(int tab) const { return m_tab[tab].grid; }

private:
    struct Tab {
        QTableWidget* grid = nullptr;
        TNumberEdit* prozent = nullptr;
        QRadioButton* markierte = nullptr;
        QRadioButton* alle = nullptr;
        QPushButton* erhoehen = nullptr;
        QList<Planbetraege::Zeile> zeilen;
    };
    QWidget* tabBauen(int nr, const QString& hinweis);
    void laden(int tab);
    void zelleGeaendert(int tab, int row, int column);

    Database& m_db;
    Planbetraege m_regeln;
    int m_onr = 0;
    bool m_fuellen = false;
    Tab m_tab[2];
    QTabWidget* m_seiten = nullptr;   // cxPageControl1
    QLabel* m_haus = nullptr;         // HausLabel
    QPushButton* m_fertig = nullptr;  // OKBtn
    QPushButton* m_hilfe = nullptr;   // HelpBtn
};

}
