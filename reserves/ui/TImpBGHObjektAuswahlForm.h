// "Hausgeld in Hausgeld und Rücklagen trennen (BGH Urteil)": the houses with their
// conversion status per year, and the start of the split for the chosen row.
#pragma once
#include "reserves/Hausgeldtrennung.h"

#include <QDate>
#include <QDialog>

class QPushButton;
class QTableWidget;

namespace domv {

class Database;

class TImpBGHObjektAuswahlForm : public QDialog {
    Q_OBJECT
public:
    explicit TImpBGHObjektAuswahlForm(Database& db, QWidget* parent = nullptr);

    void Laden();
    void btnAktuellClick();
    void btnAltClick();
    // aktuell: the selected row's year; otherwise a year is asked for.
    void Umstellen(bool aktuell);

    const QList<Hausgeldtrennung::Umstellung>& zeilen() const { return m_zeilen; }

    QDate Heute = QDate::currentDate();

private:
    Database& m_db;
    Hausgeldtrennung m_trennung;
    QList<Hausgeldtrennung::Umstellung> m_zeilen;

    QTableWidget* m_grid = nullptr;
    QPushButton* m_aktuell = nullptr;
    QPushButton* m_alt = nullptr;
    QPushButton* m_info = nullptr;
};

}
