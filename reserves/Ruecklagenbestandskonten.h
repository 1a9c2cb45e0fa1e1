#pragma once
#include "core/db/Dataset.h"

#include "core/report/ReportData.h"

#include <QDate>
#include <QString>

namespace domv {

class Database;

// The reserve stock accounts of a position (RUECKBKT): the bank accounts (fixed
// deposit, savings book) that hold its money, each booked under an account of the
// house's chart that the database adds with the row (class 22, marked with the
// position; trigger RUECKBKT_BI).
class Ruecklagenbestandskonten {
public:
    explicit Ruecklagenbestandskonten(Database& db);

    // The stock accounts of a house (PONR) and position (PRUECK), editable.
    Dataset RueckKontIBDataSet;

    void oeffnen(int onr, int rueckpos);
    // Appends a row for the house and position with its figures 0.
    void anhaengen(int onr, int rueckpos);

    // The account number as stored: without blanks.
    static QString kontoNrBereinigen(const QString& text);

    enum class Feld { Keins, Bezeichnung, Konto };
    struct Pruefung {
        Feld feld = Feld::Keins;
        QString meldung;
    };
    // The checks of a save in their order; the number only for a new row.
    Pruefung speichernPruefen(int onr, bool neu, const QString& bez, const QString& knrText);

    // Postings of the house on the account, either side.
    int buchungen(int onr, int knr);
    int anzahl(int onr, int rueckpos);
    // Deleting one stock account: empty when allowed, else the refusal.
    QString loeschenPruefen(int onr, int rueckpos, int knr, const QString& bez);
    static QString loeschenFrage(const QString& bez);

    // The postings of the position's stock accounts in the period for the printouts
    // "TRueckBKto" and "TRueckBktoBuch" (GET_RUECKL_BUCHUNGEN_RLA), by value date
    // when wdatum is set.
    report::ReportRows buchungsliste(int onr, const QDate& von, const QDate& bis, int rueckpos, bool wdatum);

private:
    Database& m_db;
};

inline const QString kMsgKeinBestandskonto =
    QStringLiteral("Funktion nicht möglich. Legen Sie mindestens ein Rücklagen-Bestandskonto an.");

}
