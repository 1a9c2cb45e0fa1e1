// "Anfangsbestand/Saldovortrag": the opening balance of the account on which the
// account dataset stands, posted against the carry-forward account 98000.
#pragma once
#include "accounting/Anfangsbestand.h"

#include <QDialog>

class QDateEdit;
class QLabel;
class QPushButton;

namespace domv {

class Dataset;
class TNumberEdit;

class TAnfangsbDlg : public QDialog {
    Q_OBJECT
public:
    // konten stands on the account; the postings go through buchungen.
    TAnfangsbDlg(Dataset& konten, Buchungsschnittstelle buchungen, QWidget* parent = nullptr);
    TAnfangsbDlg(Dataset& konten, QWidget* parent = nullptr);

    const Anfangsbestand& anfangsbestand() const { return m_regeln; }

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void buchenClick();

    Dataset& m_konten;
    Anfangsbestand m_regeln;
    QLabel* m_kontoNr = nullptr;
    QLabel* m_kontoBez = nullptr;
    TNumberEdit* m_betrag = nullptr;
    QDateEdit* m_datum = nullptr;
    QPushButton* m_buchen = nullptr;
};

}
