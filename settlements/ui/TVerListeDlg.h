// "Übersicht über Versammlungen": the owners' meetings of one house. The user
// chooses the meeting the meeting windows work on, creates, edits, deletes and
// copies meetings.
#pragma once
#include <QDialog>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace domv {

class Database;

class TVerListeDlg : public QDialog {
    Q_OBJECT
public:
    explicit TVerListeDlg(Database& db, QWidget* parent = nullptr);
    ~TVerListeDlg() override;

    void OKBtnClick();
    void btnNeuClick();
    void btnBearbeitenClick();
    void btnLoeschenClick();
    void btnCopyClick();
    void HausCBoxChange();

    int hausNr() const;
    // The meeting number of the highlighted row, 0 when the list is empty.
    int markierteNummer() const;

    // The questions of the copy; tests put their own answers in.
    std::function<bool(int& onr)> zielHausWaehlen;             // the property picker (owners' associations)
    std::function<bool(QString& eingabe)> nummerEingeben;      // the number box; false on "Abbrechen"
    // The meeting-data dialog for (house, number; 0 new); true after OK.
    std::function<bool(int onr, int vernr)> versammlungsdaten;

protected:
    void done(int r) override;

private:
    void ListeLaden(int nummer = 0);
    void StatuszeileZeigen();
    void befehleFreigeben(bool frei);

    Database& m_db;
    QComboBox* m_haus = nullptr;
    QPushButton* m_hausSuche = nullptr;
    QTableWidget* m_grid = nullptr;
    QLabel* m_status = nullptr;
    QPushButton* m_auswahl = nullptr;
    QPushButton* m_abbruch = nullptr;
    QPushButton* m_neu = nullptr;
    QPushButton* m_bearbeiten = nullptr;
    QPushButton* m_loeschen = nullptr;
    QPushButton* m_kopieren = nullptr;
};

}
