// "Auswahl Saldenliste" / "Konten auswählen für Haus …": the account picker of
// the lists — tenants' or owners' accounts of one house moved between an
// available and a chosen list, preset by a criterion.
#pragma once
#include <QDate>
#include <QDialog>

class QComboBox;
class QLabel;

namespace domv {

class Database;
class ZweiListenAuswahl;

class TEKontenAuswDlg : public QDialog {
    Q_OBJECT
public:
    TEKontenAuswDlg(Database& db, QWidget* parent = nullptr);

    // Set by the caller before exec().
    bool Bewohner = true; // tenants, else owners
    int Haus = 0;         // the house whose occupancies "Wohnhaft im Zeitraum" reads
    QDate Von, Bis;       // the period of "Wohnhaft im Zeitraum"
    QComboBox* kandidaten() const { return m_kandidaten; } // ComboBox2: every candidate account
    QComboBox* auswahl() const { return m_auswahl; }       // cbAuswahl
    QLabel* zeitraumLabel() const { return m_zeitraum; }   // Label1

    // The chosen accounts (texts as in ComboBox2).
    QStringList gewaehlt() const;
    ZweiListenAuswahl* listen() const { return m_listen; }

    void accept() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void auswahlAnwenden();

    Database& m_db;
    bool m_bereit = false;
    QComboBox* m_kandidaten;
    QComboBox* m_auswahl;
    QLabel* m_zeitraum;
    ZweiListenAuswahl* m_listen;
};

}
