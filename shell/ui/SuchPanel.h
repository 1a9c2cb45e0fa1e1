// "Suche starten... (Hier klicken oder F4)": the search strip along the bottom
// of the main window (PanelSuche) with the search field, its image and hint,
// and the result box above it (cxGroupBoxSuchen) with the hit list and the
// options. Leaving the field with three or more characters starts the global
// search (TU1_DM.Suchen, run in steps on the window's event loop); a click on
// a hit's title opens its menu: make its house current, open its master data,
// or run one of the main window's list commands for it.
//
// Hits of other subsystems' records open their windows through core's
// registries (a window nobody registered yet says "not available"); the result
// box stays open:
//   WindowRegistry "TLiefEdDlg"  the contact editor: DM_2.KontakteIBDataSet is open
//                in edit mode on "select * from lieferan where KNR=:INR"; fields
//                KNR the contact, Lieferant true for a supplier (creditor number set)
//   WindowRegistry "TTerminDlg"  the appointment list and dialog: DM_2.NWIBDataSet is
//                open on "select * from TERMINE where NR=:INR" (the opener puts it
//                into edit mode for the dialog); fields NR and the list's filters
//                OBJEKT, KNR, LIEF, EIG of the record (-1 where empty)
//   WindowRegistry "TNWDlg"  the evidence list and dialog, the same on
//                "select * from NACHWEIS where NR=:INR"
//   CommandRegistry "BuchAnsichtBuchAndernClick"  the booking dialog in change mode:
//                buchungNr the posting (from the booking view the handler takes the
//                view's row)
// Afterwards the main window closes the dataset and gives it its select back.
#pragma once
#include "shell/SuchMenue.h"

#include <QFrame>
#include <QTimer>

class QCheckBox;
class QGroupBox;
class QLabel;
class QMenu;
class QToolButton;

class QVBoxLayout;

namespace domv {

class TEnterEdit;
class TMain;
class SuchTrefferListe;

class SuchPanel : public QFrame {
    Q_OBJECT
public:
    static const QString kPrompt;
    SuchPanel(TMain& main, QWidget* parent);
    ~SuchPanel() override;

    // The result box; the main window places it above the strip.
    QGroupBox* ergebnisse() const { return m_box; }
    bool ergebnisseSichtbar() const;
    // A search is running.
    bool laeuft() const;

    // TMain.SucheStarten: starts the search with the field's text and the options.
    void SucheStarten();
    // TMain.SucheSchliessen: stops a running search, closes the hits and the result
    // box and puts the prompt back.
    void SucheSchliessen();
    // TMain.SuchtextMarkieren: marks the search text in the current hit's text
    // (case-sensitive, as the field holds it).
    void SuchtextMarkieren();
    // TMain.SuchTrefferAktivieren: makes the hit's house (and unit) current.
    void SuchTrefferAktivieren(const SuchTreffer& t);
    // TMain.SuchPopupClick: the hit menu's entry with this tag for the current hit.
    void SuchPopupClick(int tag);
    // AktNamenSuchenClick and F4: the focus into the search field.
    void fokussieren();
    // The current hit (empty when none).
    SuchTreffer aktuellerTreffer() const;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void SuchF4EditEnter();
    void SuchF4EditExit();
    void ImageNebenSuchEditClick();
    void schritt();
    void fertig();
    // The hits become visible ("the controls are enabled").
    void anzeigen();
    void beschriftungAktualisieren();
    void menueZeigen(const QPoint& wo);
    void stammdatenAndererTeile(const SuchTreffer& t, int art);
    void bildSetzen(bool stop);

    TMain& m_main;
    TEnterEdit* m_feld = nullptr;
    QToolButton* m_bild = nullptr;
    QLabel* m_info = nullptr;
    QGroupBox* m_box = nullptr;
    SuchTrefferListe* liste();
    SuchTrefferListe* m_liste = nullptr;
    QVBoxLayout* m_ergebnisLayout = nullptr;
    QCheckBox* m_objekte = nullptr;
    QCheckBox* m_wohnungen = nullptr;
    QCheckBox* m_kontakte = nullptr;
    QCheckBox* m_buchungen = nullptr;
    QCheckBox* m_ganzeWoerter = nullptr;
    QMenu* m_menue = nullptr;
    QTimer m_takt;
    bool m_fokusNachSuche = false;
};

}
