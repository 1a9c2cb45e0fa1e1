#pragma once
#include "core/report/ReportData.h"

#include <QString>
#include <memory>

namespace domv {

class Dataset;
class OnlineBanking;

// What the booking page of the online-banking window does with one statement
// line besides booking it: setting it aside for manual booking and back,
// checking and taking over the change of its posting, deleting an unbooked
// line, and the rows and sum of the printout of the handled lines. Works on the
// window's upper list (unbooked lines) and lower list (lines handled).
class Umsatzzeilen {
public:
    explicit Umsatzzeilen(OnlineBanking& ob);

    static const QString kMsgKeinEintrag;      // "Kein Eintrag in der Liste. Funktion nicht möglich."
    static const QString kMsgKeineUmsaetze;    // delete with an empty upper list
    static const QString kMsgNichtsGebucht;    // print with an empty lower list
    static const QString kFrageZuruecksetzen;
    static const QString kMsgRetoure;
    static const QString kMsgSammelUeberweisung;
    static const QString kMsgSammelLastschrift;
    static const QString kMsgSplitbuchung;
    // A line set aside carries its status raised by this.
    static constexpr int kZurueckgestellt = 10000;

    // ---- Setting aside ("Später manuell buchen") ----
    // The current line of the upper list is marked as handled without a posting
    // (status + 10000) and becomes the line handled last; committed. The refusal
    // text, empty when done.
    QString zurueckstellen();

    // ---- Changing a handled line ("Buchung ändern") ----
    enum class Aenderung {
        Leer,              // empty lower list
        Zuruecksetzen,     // a set-aside line: ask, then zuruecksetzen()
        Abgelehnt,         // the posting cannot be changed here (text)
        Bearbeiten,        // the posting bnr goes to the booking dialog
    };
    struct Pruefung {
        Aenderung art = Aenderung::Leer;
        QString text; // message or question
        int nr = -1;  // the line
        int bnr = -1; // its posting
    };
    // What "Buchung ändern" does with the current line of the lower list.
    Pruefung aenderungPruefen() const;
    // Undoes the setting aside of a line; it becomes the line handled last; committed.
    void zuruecksetzen(int nr);

    // The posting as the booking dialog saved it.
    struct Buchung {
        int bnr = -1;
        QString text;
        int belNr = 0;
        int knr = -1; // the counter account, -1 when none is set
        int onr = 0;  // the house, 0 when none is set
        double mwst = 0.0;
    };
    // The line takes the changed posting's number, text, voucher, account text
    // (with an account) and house (with one) and its VAT; committed.
    void aenderungUebernehmen(int nr, const Buchung& b);

    // ---- Deleting an unbooked line ----
    // The question for the current line of the upper list; empty when the list is empty.
    QString loeschFrage() const;
    // Deletes the current line of the upper list when it is still unbooked; committed.
    // False when there was nothing to delete.
    bool loeschen();

    // ---- Printing the handled lines ----
    // Sum of the lower list: "H" added, "S" subtracted.
    double druckSumme() const;
    QString druckSummeText() const;
    // The lower list's lines as report rows (data source kDatenquelle).
    std::shared_ptr<report::ReportRows> druckZeilen() const;
    static const QString kBerichtTyp;  // "TOnlBDlg"
    static const QString kDatenquelle; // "ONLBUCH"

    // Account and house of the line being booked, chosen in the booking dialog
    // before its purpose text is learned; the upper list follows when the line is
    // its current one. Committed.
    void lernKontoSetzen(int nr, int onr, int knr, const QString& knrstr, const QString& kbez);

private:
    QString betragText(double v) const;

    OnlineBanking& m_ob;
};

}
