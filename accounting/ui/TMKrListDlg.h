// "Musterkontenrahmen": the template charts of the country. Choose mode (OK
// "&Auswahl") for the new house and the import; management mode (OK "&Zurück")
// shows, edits, renames and deletes templates.
#pragma once
#include "accounting/ui/Nummernlistendialog.h"

#include <functional>
#include <optional>

class QPushButton;

namespace domv {

class Database;
class TKtoAuswDlg;

class TMKrListDlg : public Nummernlistendialog {
    Q_OBJECT
public:
    TMKrListDlg(Database& db, TKtoAuswDlg* picker, QWidget* parent = nullptr);

    bool Verwalten = false;   // management mode, set before Execute
    int GewaehltMKRNR = -1;   // the chosen template after OK, -1 with an empty list

    // Shows the list modally; true when closed with OK.
    bool Execute();
    void laden();

    // The name prompt (tests replace it): nothing when cancelled.
    std::function<std::optional<QString>(const QString& titel, const QString& label, const QString& vorgabe)> nameEingeben;

private:
    void okClick();
    void bearbeitenClick();
    void umbenennenClick();
    void loeschenClick();
    void doppelklick();

    Database& m_db;
    TKtoAuswDlg* m_picker;
    QPushButton* m_ok = nullptr;
    QPushButton* m_abbruch = nullptr;
    QPushButton* m_bearbeiten = nullptr;
    QPushButton* m_loeschen = nullptr;
    QPushButton* m_umbenennen = nullptr;
};

// The name prompt of the program: a line edit with caption and label.
std::optional<QString> nameAbfragen(QWidget* parent, const QString& titel, const QString& label, const QString& vorgabe);

}
