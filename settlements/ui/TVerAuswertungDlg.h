// "Auswertung der Stimmzettel": the filled-in ballot papers of the current owners'
// meeting, one answer per participant and voted item. Opening brings the ballot
// rows in line with agenda and participants; the answers are stored together by
// "&Ergebnis speichern", "&Abbruch" drops every answer given since opening.
#pragma once
#include "settlements/Versammlungen.h"

#include <QDialog>
#include <QHash>

class QCheckBox;
class QLabel;
class QListWidget;
class QScrollArea;
class QVBoxLayout;

namespace domv {

class Database;

class TVerAuswertungDlg : public QDialog {
    Q_OBJECT
public:
    explicit TVerAuswertungDlg(Database& db, QWidget* parent = nullptr);

    void ListBox1Click();
    void BitBtn1Click();
    QListWidget* teilnehmer() const { return m_liste; }
    // The check box of an answer of the shown participant: panel index, 0 Ja .. 3 nicht anwesend.
    QCheckBox* feld(int panel, int spalte) const;
    int panelAnzahl() const { return int(m_felder.size()); }

private:
    void panelsZeigen();
    void klick(int panel, Versammlungen::Feld f);

    Database& m_db;
    int m_onr = 0;
    int m_vernr = 0;
    QHash<int, QList<Versammlungen::Antwort>> m_antworten; // by VEREIG.NR, as read or changed
    int m_gezeigt = 0;                                      // VEREIG.NR shown
    QList<QList<QCheckBox*>> m_felder;

    QLabel* m_kopf = nullptr;
    QListWidget* m_liste = nullptr;
    QLabel* m_entscheidung = nullptr;
    QScrollArea* m_flaeche = nullptr;
    QWidget* m_panels = nullptr;
    QVBoxLayout* m_panelLayout = nullptr;
};

}
