// "Auswahl-Dialog" ("Hausabrechnungen" / "Sammel-Hausabrechnungen"): houses,
// period and options of the house statement, the income-surplus statement and
// the VAT list, one house or several; prints them through the report chooser.
#pragma once
#include "accounting/Hausabrechnung.h"

#include <QDialog>
#include <QHash>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace domv {

class Database;

class THausAbrDlg : public QDialog {
    Q_OBJECT
public:
    explicit THausAbrDlg(Database& db, QWidget* parent = nullptr);
    ~THausAbrDlg() override;

    bool Sammel = false;
    int AbrArt = Hausabrechnung::kHausabrechnung;
    bool MitFrage = true;

    // Shows the dialog modally; after "&Weiter" asks how to print, stores the
    // period and prints.
    void Execute();

    // The choices as the run reads them.
    Hausabrechnung::Auswahl auswahl() const;

    // Test seams: the modal run of the dialog, the question "Wie möchten Sie
    // drucken?" (nullopt: "&Abbruch", else the "ask first" choice) and the printer.
    std::function<int()> modalRunner;
    std::function<std::optional<bool>(bool mitFrage)> frage;
    Hausabrechnung::Drucker drucker;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void weiterClick();
    void artGeaendert();
    void optionenSichtbarkeit();
    void zeitGewaehlt();
    void datumGeaendert();
    void quartalGeaendert();
    void verschieben(QListWidget* von, QListWidget* nach, bool alle);
    void knoepfeAktualisieren();
    void drucken(const Hausabrechnung::Druckauftrag& d);

    Database& m_db;
    Hausabrechnung::Einstellungen m_einst;
    bool m_schutz = false;
    bool m_gezeigt = false;
    QComboBox* m_art = nullptr;
    QListWidget* m_src = nullptr;
    QListWidget* m_dst = nullptr;
    QPushButton* m_inc = nullptr;
    QPushButton* m_incAll = nullptr;
    QPushButton* m_exc = nullptr;
    QPushButton* m_excAll = nullptr;
    QComboBox* m_zeit = nullptr;
    QDateEdit* m_von = nullptr;
    QDateEdit* m_bis = nullptr;
    QLabel* m_bisLabel = nullptr;
    QCheckBox* m_quartal = nullptr;
    QComboBox* m_qt = nullptr;
    QComboBox* m_qtJahr = nullptr;
    QLabel* m_titelLabel = nullptr;
    QLineEdit* m_titel = nullptr;
    QGroupBox* m_optionen = nullptr;
    QRadioButton* m_ist = nullptr;
    QRadioButton* m_soll = nullptr;
    QLabel* m_datumLabel = nullptr;
    QRadioButton* m_datum = nullptr;
    QRadioButton* m_wDatum = nullptr;
    QLabel* m_optLabel = nullptr;
    QCheckBox* m_kStand = nullptr;
    QCheckBox* m_gh = nullptr;
    QCheckBox* m_noMiet = nullptr;
    QCheckBox* m_sort = nullptr;
    QLabel* m_mietWEGLabel = nullptr;
    QComboBox* m_mietWEG = nullptr;
    QHash<int, int> m_bsonst;
};

}
