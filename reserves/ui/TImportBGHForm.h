// "Hausgeld-Vorauszahlungen in Hausgeld- und Rücklagen-Vorauszahlungen trennen":
// the planned allocations per reserve position, the new advances per owner, the
// re-booking of the house money paid so far, and applying both.
#pragma once
#include "reserves/Hausgeldtrennung.h"

#include <QDate>
#include <QDialog>
#include <array>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace domv {

class Database;
class TNumberEdit;

class TImportBGHForm : public QDialog {
    Q_OBJECT
public:
    explicit TImportBGHForm(Database& db, QWidget* parent = nullptr);

    // Prepares and shows the dialog; true when the apply button finished. The
    // planned allocations are passed in and out, status gets 1 (current year) or 3.
    bool Ausfuehren(int onr, int jahr, std::array<double, 8>& geplant, int& status, bool aktuellesJahr);
    // Prepares without showing (Ausfuehren shows it afterwards).
    void Vorbereiten(int onr, int jahr, const std::array<double, 8>& geplant, bool aktuellesJahr);

    void PositionenEinrichten();
    void cxButtonOKClick();

    const Hausgeldtrennung& trennung() const { return m_trennung; }
    std::array<double, 8> geplant() const;

    QDate Heute = QDate::currentDate();

private:
    void gridsFuellen();

    Database& m_db;
    Hausgeldtrennung m_trennung;
    bool m_richtet = false;

    QLabel* m_objekt = nullptr;
    QLabel* m_zeitraum = nullptr;
    std::array<QLabel*, 8> m_rlLabel{};
    std::array<TNumberEdit*, 8> m_rl{};
    QLabel* m_schritt1 = nullptr;
    QTableWidget* m_gridVZ = nullptr;
    QTableWidget* m_gridUmbuchung = nullptr;
    QDateEdit* m_datum = nullptr;
    QLineEdit* m_text = nullptr;
    QPlainTextEdit* m_memo = nullptr;
    QPushButton* m_zurueck = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_info = nullptr;
};

}
