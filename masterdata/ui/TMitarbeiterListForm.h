// "Liste der Mitarbeiter": every staff member of the installation, to pick one
// for an administration ("&Auswahl" with "A&bbruch") or to browse ("&Zurück"),
// and to create, edit and delete staff members with the editor its caller made.
// Every change is committed at once.
#pragma once
#include <QDialog>

class QLabel;
class QPushButton;
class QTableView;

namespace domv {

class Database;
class Dataset;
class TMitarbeiter_DM;
class TMitarbeiterEdDlg;

class TMitarbeiterListForm : public QDialog {
    Q_OBJECT
public:
    TMitarbeiterListForm(TMitarbeiter_DM& mitarbeiterDm, TMitarbeiterEdDlg& editor, QWidget* parent = nullptr);

    // Caption of the confirm button and whether "A&bbruch" is shown (picking).
    void setBestaetigen(const QString& caption, bool abbruchZeigen);
    // Opens the staff dataset on every member, shows the list modally and closes
    // the dataset; true when it closed with OK.
    bool Ausfuehren();

    // The ID of the member chosen with "&Auswahl".
    int GewaehlteID = -1;

public slots:
    void dxBarLargeButtonOKClick();
    void NeuClick();
    void BearbeitenClick();
    void LoeschenClick();

private:
    void positionieren(int id);

    TMitarbeiter_DM& m_mitarbeiterDm;
    TMitarbeiterEdDlg& m_editor;
    Dataset& m_ds;
    Database& m_db;
    QTableView* m_grid = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_abbruch = nullptr;
    QPushButton* m_neu = nullptr;
    QPushButton* m_bearbeiten = nullptr;
    QPushButton* m_loeschen = nullptr;
    QLabel* m_angemeldet = nullptr;
};

}
