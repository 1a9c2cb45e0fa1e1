// "Adressen": the address book of the CRM windows with the pages tenants, owners,
// contacts and staff, a house filter, a search and a category filter. A caller
// sets Modus and the presets, shows it modally and reads the chosen person.
#pragma once
#include "core/db/Dataset.h"
#include "masterdata/Adressauswahl.h"

#include <QDialog>
#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;

namespace domv {

class Database;

class TAdresseAuswahlForm : public QDialog {
    Q_OBJECT
public:
    explicit TAdresseAuswahlForm(Database& db, QWidget* parent = nullptr);
    ~TAdresseAuswahlForm() override;

    // 0 browse, 1 e-mail recipient, 2 and 3 contact of a call or appointment,
    // 4 company, 5 tenant, 6 owner, 7 tenant or owner of the preset house.
    int Modus = 0;
    int ONR = -1;
    int BewKNR = -1;
    int EigKNR = -1;
    int LiefKNR = -1;
    int ENR = -1;
    QString EMailAdresse;
    QString Telefon;
    QString Info;
    QString Name;

    // Handlers, public for tests.
    void AuswahlClick();
    void listeLaden();
    void sucheSetzen(const QString& text);
    Adressauswahl::Seite aktiveSeite() const;
    void seiteZeigen(Adressauswahl::Seite s);
    Dataset& liste(Adressauswahl::Seite s) { return *m_listen[size_t(s)]; }
    QComboBox* hausCombo() const { return m_haus; }

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    // The rows each page reads before it shows.
    static constexpr int kErsteZeilen = 60;
    QWidget* seite(Adressauswahl::Seite s, const QString& name);
    void seiteGewechselt();
    void panelAktualisieren();
    void telefonGeklickt(const QString& nummer);
    void bearbeiten();
    void neuerKontakt();
    void doppelklick();
    int hausNr() const;
    QString aktuellerName() const;

    Database& m_db;
    std::array<std::unique_ptr<Dataset>, 4> m_listen;
    std::array<QTableView*, 4> m_grids{};
    std::array<QLabel*, 4> m_info{};
    std::array<QLabel*, 4> m_telefone{};
    QTabWidget* m_seiten = nullptr;
    QPushButton* m_auswahl = nullptr;
    QPushButton* m_abbruch = nullptr;
    QPushButton* m_bearbeiten = nullptr;
    QPushButton* m_neu = nullptr;
    QPushButton* m_outlook = nullptr;
    QLabel* m_hausLabel = nullptr;
    QComboBox* m_haus = nullptr;
    QPushButton* m_objekte = nullptr;
    QLineEdit* m_suche = nullptr;
    QComboBox* m_kategorie = nullptr;
    QString m_suchText;
    bool m_angezeigt = false;
    bool m_telefonGeklickt = false;
    int m_letzteSeite = 0;
};

}
