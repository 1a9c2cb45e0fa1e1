// "Versammlungsdaten": one owners' meeting with its number, kind, place, date and
// time, chair, keeper of the minutes, distribution list and voting key, and its
// participants with their shares under that key. Nothing is written before
// "&Speichern", which stores the meeting, its participants and, for a new meeting,
// the first agenda items as one unit of work; "&Abbruch" leaves everything as it was.
#pragma once
#include "settlements/Versammlungen.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace domv {

class Database;
class Datumsfeld;

class TVersDatDlg : public QDialog {
    Q_OBJECT
public:
    // vernr 0: a new meeting of house onr.
    TVersDatDlg(Database& db, int onr, int vernr, QWidget* parent = nullptr);

    void OKBtnClick();
    void TeilnehmerBtnClick();
    bool teilnehmerFest() const { return m_teilnehmerFest; }

private:
    void laden();
    // The number of the number edit, 0 after the message for an invalid one.
    int nummerPruefen();
    int schluessel() const;

    Database& m_db;
    const int m_onr;
    const int m_vernr;
    bool m_teilnehmerFest = false;
    bool m_neuAufbauen = false; // the participant list is replaced on saving
    QList<Versammlungen::Teilnehmer> m_teilnehmer; // chosen, written on saving

    QLineEdit* m_nummer = nullptr;
    QLineEdit* m_art = nullptr;
    QLabel* m_onrLabel = nullptr;
    QLabel* m_obez = nullptr;
    QLabel* m_ostr = nullptr;
    QLabel* m_oplzort = nullptr;
    QLineEdit* m_verstr = nullptr;
    QLineEdit* m_verplzort = nullptr;
    QLineEdit* m_verbez = nullptr;
    Datumsfeld* m_datum = nullptr;
    QLineEdit* m_zeit = nullptr;
    QLineEdit* m_vlname = nullptr;
    QLineEdit* m_pfname = nullptr;
    QLineEdit* m_verteiler = nullptr;
    QComboBox* m_schluessel = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_abbruch = nullptr;
    QPushButton* m_teilnehmerBtn = nullptr;
};

}
