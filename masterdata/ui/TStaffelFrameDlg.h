// The graduated steps of one payment kind of one account, embedded in the unit
// dialog: dated amounts, each due from its date on, ascending by date, at most
// ten. The steps are edited in memory and written by SaveStaffel into the open
// unit of work; the caller commits.
#pragma once
#include "masterdata/Staffeln.h"

#include <QList>
#include <QWidget>

class QLabel;
class QPushButton;
class QTableWidget;

namespace domv {

class Database;

class TStaffelFrameDlg : public QWidget {
    Q_OBJECT
public:
    explicit TStaffelFrameDlg(Database& db, QWidget* parent = nullptr);

    int HausNr = 0;
    int KontoNr = 0;
    int Position = 0; // payment-kind slot 1 to 8

    // Remembers house, account and slot and loads their steps.
    void Init(int onr, int knr, int zpos);
    void LoadStaffel();
    // Checks and stores the steps; false after a message, with nothing written.
    // The date is the caller's start date, which the steps do not need.
    bool SaveStaffel(const QDate& start);
    // The checks of SaveStaffel alone: false after their message.
    bool Pruefen();
    // Drops the steps being edited.
    void Schliessen();
    bool Offen() const { return m_offen; }
    // The caption: the name of the payment kind.
    void setVZArt(const QString& name);

    // The rows as they stand in the grid (empty fields stay empty).
    QList<Staffeln::Stufe> Zeilen() const;

public slots:
    void Einfuegen();
    void Loeschen();
    void Bearbeiten();
    void Speichern();
    void Abbrechen();

private:
    void zeileSetzen(int row, const Staffeln::Stufe& s);
    void leerHinweis();

    Database& m_db;
    bool m_offen = false;
    QLabel* m_vzArt = nullptr;
    QTableWidget* m_grid = nullptr;
    QLabel* m_leer = nullptr;
    QPushButton* m_einfuegen = nullptr;
    QPushButton* m_loeschen = nullptr;
    QPushButton* m_bearbeiten = nullptr;
    QPushButton* m_speichern = nullptr;
    QPushButton* m_abbruch = nullptr;
    // The current row as it was when it became current ("Abbruch" restores it).
    int m_zeile = -1;
    QStringList m_vorher;
};

}
