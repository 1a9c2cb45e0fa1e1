// "Umlagepositionen in der Umlagekontroll-Liste": all positions of the
// allocation control list or the one chosen below, before it is printed.
#pragma once
#include "masterdata/ui/Berichtsdruck.h"

#include <QDialog>

class QListWidget;
class QPushButton;
class QRadioButton;

namespace domv {

class Database;

class TUmKonWasForm : public QDialog {
    Q_OBJECT
public:
    explicit TUmKonWasForm(QWidget* parent = nullptr);

    // Fills the positions, takes the stored choice (DOMV.INI UMKONWAS) and shows
    // the dialog modally; the choice is stored again when it closes. The chosen
    // position, or empty for all; false on "&Abbruch".
    bool Auswahl(const QStringList& positionen, QString& position);

    // The allocation control list of house onr: the window's list keeps the
    // heating line (ausFenster), the main window's button leaves it out and says
    // so in a task dialog when the list is empty. Printed through drucken (the
    // report chooser when empty). False when nothing was printed.
    static bool Drucken(Database& db, int onr, const QString& hausText, bool ausFenster, QWidget* parent,
                        const BerichtDrucken& drucken = {});

private:
    void speichern();

    QRadioButton* m_alle = nullptr;   // RadioButton1
    QRadioButton* m_eine = nullptr;   // RadioButton2
    QListWidget* m_liste = nullptr;   // ListBox1
    QPushButton* m_weiter = nullptr;  // OKBtn
    QPushButton* m_abbruch = nullptr; // CancelBtn
};

}
