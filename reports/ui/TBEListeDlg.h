// "Seriendruck": the tenants or owners a serial print or a selection covers.
// Two lists, "Diese Einträge nicht drucken:" and "Diese Einträge drucken:",
// filled from the personal accounts of one house or of all houses by a
// selection; the right-hand list comes back as "<house>_<account>" entries.
// Callers: the single reserve statement, the participants of an owners'
// meeting and the master-data lists (window "TBEListeDlg").
#pragma once
#include <QDate>
#include <QDialog>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace domv {

class Database;
class ZweiListenAuswahl;

class TBEListeDlg : public QDialog {
    Q_OBJECT
public:
    explicit TBEListeDlg(Database& db, QWidget* parent = nullptr);
    ~TBEListeDlg() override;

    // Set before showing.
    bool Eigentuemer = false;
    int Modus = 0;
    QString Titel;
    int HausNr = -1;
    bool HausFest = false;
    QDate PeriodeVon, PeriodeBis;
    // Set by the dialog ("Wohnhaft im Zeitraum").
    QDate ZeitraumVon, ZeitraumBis;
    // The result after OK.
    QStringList AuswahlListe;

    ZweiListenAuswahl* listen() const { return m_listen; }
    QComboBox* sortierung() const { return m_sort; }
    QComboBox* auswahl() const { return m_auswahl; }
    QComboBox* haeuser() const { return m_haus; }
    QRadioButton* einHaus() const { return m_einHaus; }
    QRadioButton* alleHaeuser() const { return m_alleHaeuser; }
    QToolButton* hausWahl() const { return m_hausWahl; }
    QCheckBox* nachweis() const { return m_nachweis; }
    QCheckBox* mitBewohner() const { return m_mitBewohner; }
    QLabel* sortLabel() const { return m_sortLabel; }
    QLabel* auswahlLabel() const { return m_auswahlLabel; }
    QPushButton* okKnopf() const { return m_ok; }

    // How many dunning computations ran (one per level until the scope changes).
    int Mahnlaeufe = 0;
    // The run of a dunning level; tests count it.
    void MahnstufeBerechnen(int stufe);

    void OKBtnClick();

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    void aktivieren();
    void sortierungEinrichten(bool erstesMal);
    void listenBauen();
    void hausGeaendert();
    void alleHaeuserGewaehlt();
    void mitBewohnerZeigen();

    Database& m_db;
    bool m_erstesMal = true;
    bool m_berechnet[4] = {};
    QComboBox* m_haus = nullptr;
    QRadioButton* m_einHaus = nullptr;
    QRadioButton* m_alleHaeuser = nullptr;
    QToolButton* m_hausWahl = nullptr;
    QComboBox* m_sort = nullptr;
    QLabel* m_sortLabel = nullptr;
    QComboBox* m_auswahl = nullptr;
    QLabel* m_auswahlLabel = nullptr;
    QLabel* m_zeitraum = nullptr;
    QCheckBox* m_nachweis = nullptr;
    QCheckBox* m_mitBewohner = nullptr;
    ZweiListenAuswahl* m_listen = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_abbruch = nullptr;
};

}
