// "Festbeträge abrechnen": the amounts of the accounts on fixed-amount and meter
// keys, confirmed before a settlement is computed.
#pragma once
#include "settlements/Festbetraege.h"

#include <QDate>
#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;

namespace domv {

class Database;
class TVars;

class TFestBEdDlg : public QDialog {
    Q_OBJECT
public:
    TFestBEdDlg(Database& db, TVars& vars, QWidget* parent = nullptr);

    // Builds the lines for the sides of personenArt (7, 8, 9) and the period and
    // shows the dialog modally. True when there is nothing to enter (a budget
    // plan, no such account) or the user took the amounts over with "&Weiter";
    // false on "&Abbruch" or closing: the accounts keep their amounts.
    bool Prepare(int personenArt, const QDate& abrVon, const QDate& abrBis);
    // The lines without showing; false when there is nothing to enter.
    bool vorbereiten(int personenArt, const QDate& abrVon, const QDate& abrBis);

    void WeiterClick();
    void UstBerechnenClick();

    QTableWidget* grid() const { return m_grid; }

private:
    void zeilenAnzeigen();
    bool zeilenLesen();

    Festbetraege m_regeln;
    std::vector<Festbetraege::Zeile> m_zeilen;
    QDate m_von, m_bis;
    int m_stellen = 2;
    bool m_ust = false;

    QLabel* m_hinweis1 = nullptr;        // Label2
    QLabel* m_hinweis2 = nullptr;        // Label1
    QTableWidget* m_grid = nullptr;      // cxGridFestbed
    QPushButton* m_weiter = nullptr;     // dxBarButtonWeiter
    QPushButton* m_abbruch = nullptr;    // dxBarButtonAbbruch
    QPushButton* m_hilfe = nullptr;      // dxBarButtonHilfe
    QPushButton* m_ustBerechnen = nullptr; // dxBarButtonUstBerechnen
};

}
