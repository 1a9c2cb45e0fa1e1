#pragma once
#include "core/report/ReportData.h"
#include "core/report/ReportPrinter.h"
#include "reserves/Ruecklagenbeteiligung.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <array>
#include <memory>

namespace domv {

class Dataset;

// What the printed reserve settlement needs beside its window: the report type of
// a print mode, the print texts, the certificate's expressions and the binding of
// the position, the owner list, the reserve postings and the owners' check rows.
namespace Ruecklagendruck {

// "TRueckLBGHNEUDlg"/"TRueckLDlg", "TEinzRueckLBGHNEUDlg"/"TEinzRueckLDlg" by country,
// "TEinzRueckLBeschDlg" for the certificate.
QString berichtTyp(RLDruckart art, int land);

// The house's total of the ticked items ("(RueckPosIBDataSet.POS1 + RueckPosIBDataSet.POS3)")
// and each owner's share of them, every item's share rounded to cents, then summed.
QString expr1(const std::array<bool, 6>& haken);
QString expr2(const std::array<bool, 6>& haken);

struct Texte {
    QString erg1, erg2, zeitraum, titel; // titel empty: left as it is
};
Texte texte(RLDruckart art, const QString& positionsName, const QString& hausText, const QDate& von, const QDate& bis,
            const QDate& abrechnungsdatum);

// The components "ZUF1".."ZUF5" print only when the allocation (due or booked)
// rounds to a whole currency unit other than 0, "ENT1".."ENT5" only with withdrawals.
void layoutAnpassen(report::ReportLayout& layout, double zufSoll, double zuf, double entn);

// The rows of a dataset as a report source.
report::ReportRows zeilen(const Dataset& ds);

// The postings of the position's liability account in the period by value date
// (GET_RUECKL_BUCHUNGEN), a report source "RLBuchIBQuery".
report::ReportRows buchungen(Database& db, int onr, int knrp, const QDate& von, const QDate& bis);

// The PDF evidence of a single statement: the file in the evidence folder,
// "Einzel-Rücklagenabrechnung_<KNRSTR>_<KBEZ>__erstellt_am_<yy-MM-dd>_<hhmm>.pdf" with
// both parts cleaned, and the record's subject with them unchanged.
QString DateinameBereinigen(const QString& text);
QString einzelnachweisDatei(const QString& nachweisPfad, const QString& knrstr, const QString& kbez, const QDateTime& jetzt);
QString einzelnachweisBetreff(const QString& knrstr, const QString& kbez);

// The data of one print, kept alive until the report is prepared.
struct Daten {
    report::ReportRows position, liste, buchungen, pruefung;
};
// Binds the data under the names the layouts read ("RueckPosIBDataSet", "ListenIBQuery",
// "RLBuchIBQuery", "dxMemDataRL" positioned on the owner of the band "BAND7" or
// "BANDEINZABR1") and adapts the layout to the position's figures.
report::ReportBinder binder(std::shared_ptr<const Daten> daten);
// The same data with the owner list reduced to one owner (no row when he is not in it).
std::shared_ptr<const Daten> fuerEigentuemer(const Daten& daten, int knr);

}

inline const QString kMsgKeinPostenAngehakt =
    QStringLiteral("Wählen Sie mindestens eine Rücklagenposition aus um die Bescheinigung auszudrucken.");

}
