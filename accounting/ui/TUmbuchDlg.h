// "Umbuchung von Bestandskonto auf Bestandskonto" (shown as "Umbuchung oder
// Auszahlung (z.B. Bank an Kasse)"): a transfer between two bank or cash accounts
// of a house, entered on the booking row that the booking dialog prepared.
#pragma once
#include <QDialog>
#include <QList>
#include <QStringList>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace domv {

class Dataset;
class TNumberEdit;

class TUmbuchDlg : public QDialog {
    Q_OBJECT
public:
    // buchung holds the appended row with DATUM, BELEGNR, ONRSOLL/ONRHABEN and MWST.
    explicit TUmbuchDlg(Dataset& buchung, QWidget* parent = nullptr);

    // The booking dialog's bank list: texts and their bank numbers.
    void setBanken(const QStringList& texte, const QList<int>& nummern);
    // The source item (the booking dialog's current bank); the target stays open.
    void setVonIndex(int index);
    // "KauszugNr" of [Voreinstellungen]: statement numbers are entered.
    bool MitKAuszug = false;

    // After OK (the row holds DATUM, BELEGNR and BETRAG).
    int vonBank() const;
    int aufBank() const;
    QString text() const;
    int kauszugNr() const;
    int kauszugBlatt() const;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void KAuszugFelder();
    void umbuchenClick();
    int bankAus(const QComboBox* box) const;

    Dataset& m_buchung;
    QList<int> m_nummern;
    QDateEdit* m_datum = nullptr;
    QLineEdit* m_belegNr = nullptr;
    TNumberEdit* m_betrag = nullptr;
    QComboBox* m_von = nullptr;
    QComboBox* m_auf = nullptr;
    QComboBox* m_text = nullptr;
    QLabel* m_nrLabel = nullptr;
    QSpinBox* m_nr = nullptr;
    QLabel* m_blattLabel = nullptr;
    QSpinBox* m_blatt = nullptr;
};

}
