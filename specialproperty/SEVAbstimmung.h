#pragma once
#include "core/db/Database.h"
#include "core/report/ReportData.h"
#include "core/report/ReportPrinter.h"
#include "specialproperty/SEVMietzahlen.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace domv {

class Dataset;
class TMain_DM;

// The reconciliation of guaranteed rents: per contract of a guarantee kind the
// rent guaranteed over a range of months (area × rate × months) against what
// its sub-ledger holds, and under the minimum-rent guarantee the guarantor's
// claim or refund as items of kind 63.
class SEVAbstimmung {
public:
    enum Liste : int { Garantiemiete = 0, Mindestmietgarantie = 1 };

    SEVAbstimmung(Database& db, TMain_DM& dm);

    // The months of the page: from the 1st of the "von" month to the last day
    // of the "bis" month. False with the German message when the range is
    // inverted or a date cannot be formed.
    static bool zeitraum(int monatVon, int jahrVon, int monatBis, int jahrBis, QDate& von, QDate& bis, QString& fehler);
    // Every calendar month touched counts fully.
    static int monate(const QDate& von, const QDate& bis);
    // What the guarantor still owes (positive) or gets back (negative).
    static double saldo(double rechnerischGM, double mietgutschrift, double mietueberschuss, double mietgarantiegeber);

    // The reconciliation period; the lists clip each contract to it.
    QDate periodeVon, periodeBis;

    struct Werte {
        QDate von, bis; // the contract's period within the reconciliation period
        int monate = 0;
        QString zeitraum;
        double qm = 0;
        double rechnerischGM = 0;
        double mietgutschrift = 0;
        double auszahlen = 0;         // list 0
        double mietueberschuss = 0;   // list 1
        double mietgarantiegeber = 0; // list 1, posted items only
        double saldo = 0;             // list 1
    };
    Werte berechnen(int liste, int onr, int sevknr, int eigknr, const QDate& datumVon, const QDate& datumBis, int uschlqm,
                    double mieteqm);

    // The list's select, parameters ONRVON, ONRBIS, DTVON, DTBIS, and its calculated fields.
    // With hausliste only the houses of the user's house list (parameter IVERWNR, as the contract list).
    void listeEinrichten(Dataset& ds, int liste, bool hausliste = false);

    // One row of list 1 as the creation run sees it.
    struct Kandidat {
        int onr = 0;
        int sevknr = 0;
        QVariant sevbanknr;
        QString vertragsText; // the display text of the owner account, name, first name and unit
        double saldo = 0;
    };
    struct Lauf {
        int erzeugt = 0;
        QStringList vorhanden; // contracts that already had such an open item
    };
    // Creates, in one unit of work, an item for every row whose SALDO exceeds
    // the threshold (rounded to cents, strictly greater); a contract that
    // already has an unposted guarantor item of the same months gets none.
    Lauf sollstellen(const QList<Kandidat>& zeilen, double schwelle, const QDate& datum, int monatVon, int jahrVon,
                     int monatBis, int jahrBis);
    // "Differenz Mindestmietgarantie 01.24-06.24 " (the period part of an item's text).
    static QString textAnfang(int monatVon, int jahrVon, int monatBis, int jahrBis);
    // Appends one guarantor item and advances the contract's voucher number.
    void GarantiegeberSollstellungAnlegen(int onr, int sevknr, const QVariant& sevbanknr, const QString& text, double betrag,
                                          const QDate& datum);

    // The rows of a list as its print shows them: every column with the
    // calculated fields, and SEVKNR_TEXT, EIGENTUEMER, DATUMVON_TEXT and
    // DATUMBIS_TEXT as the grid shows them; then the print hooks.
    static std::shared_ptr<report::ReportRows> druckzeilen(Dataset& liste);
    static report::ReportBinder druckBinder(std::shared_ptr<const report::ReportRows> zeilen);

    static QString erzeugtText(int anzahl);
    inline static const QString kMsgKeine = QStringLiteral("Es müssen keine Sollstellungen erzeugt werden.");
    inline static const QString kMsgVonNachBis = QStringLiteral(
        "Zeitraum von ist größer als Zeitraum bis. Bitte Zeitraum ändern, Auswertung nicht möglich");
    inline static const QString kMsgUngueltig = QStringLiteral(
        "Zeitraum kann nicht ausgewertet werden. Bitte Zeitraum ändern, Auswertung nicht möglich");
    inline static const QString kMsgErneut = QStringLiteral("Sollstellung wurde bereits erstellt. Erneut durchführen?");
    inline static const QString kTypGarantiemiete = QStringLiteral("SEVAbstimmGarantiemiete");
    inline static const QString kTypMindestmiete = QStringLiteral("SEVAbstimmMindestMietGarantie");
    inline static const QString kQuelle = QStringLiteral("SEVABSTIMM");

private:
    Database& m_db;
    SEVMietzahlen m_zahlen;
};

}
