// "DOMVIRA Was ist neu?": what a program update brought, shown at start after a
// new program file (or while "Diesen Bildschirm nicht mehr automatisch anzeigen"
// is not ticked) and from "     Was ist neu?". After a new program file it first
// loads the new report layouts and runs the new service scripts.
#pragma once
#include <QDialog>
#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;

namespace domv {

class IniFile;

class TWasIstNeuDlg : public QDialog {
    Q_OBJECT
public:
    explicit TWasIstNeuDlg(QWidget* parent = nullptr);

    // Set at start when the program file is newer than the one that ran last;
    // while set, showing the dialog runs the update.
    bool Aktualisieren = false;
    // The update after a new program file (report layouts and service scripts).
    std::function<void()> aktualisierung;

    // "Diesen Bildschirm nicht mehr automatisch anzeigen" (DOMV.INI WasIstNeu).
    bool nichtMehrZeigen() const;
    void setNichtMehrZeigen(bool an);

    // Shows the kept instance modally and writes WasIstNeu of ini ([Voreinstellungen])
    // with its check box; aktualisieren sets the switch for the rest of the run.
    static void Zeigen(IniFile& ini, QWidget* parent, bool aktualisieren, const std::function<void()>& aktualisierung);
    // The kept instance (created on first use, released with the main window).
    static TWasIstNeuDlg* instanz(QWidget* parent);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void aktualisieren();

    QCheckBox* m_nichtMehr = nullptr;
    QLabel* m_warten = nullptr;
    QPushButton* m_weiter = nullptr;
    bool m_laeuft = false;
};

}
