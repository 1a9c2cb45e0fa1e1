#pragma once
#include "accounting/DatevExport.h"
#include "accounting/DatevMandant.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace domv {

class Database;

// The DATEV format, the CSV files DATEV's programs import ("EXTF_….csv"): the
// booking batch (data category 21), the labels of the ledger accounts it uses
// (20) and the debtors and creditors behind its personal accounts (16). Each
// file is a header line of 31 fields, a line of column names and one line per
// record: ";" between the fields, texts in double quotes (inner ones doubled),
// comma decimals, CR LF, Windows-1252.
//
// Texts longer than their field are cut to it. A value the format cannot hold
// otherwise (an account of more digits than the account length allows, a
// voucher field with other characters, an IBAN that is none) writes no file:
// the message names the booking or the account and the field.
class DatevFormat {
public:
    enum class Art { Buchungsstapel, Kontenbeschriftungen, DebitorenKreditoren };

    // The header's values.
    struct Kopf {
        int beraterNr = 0;
        int mandantenNr = 0;
        QString mandant;       // the client's name, for the messages
        QDate von, bis;        // the period of the bookings; the business year starts on 1 January of von
        QString bezeichnung;   // the batch's name
        QString diktatkuerzel; // the clerk's initials, two capitals or empty
        QDateTime erzeugt;
        QString waehrung = QStringLiteral("EUR");
        QString kontenrahmen = QStringLiteral("04"); // "03" or "04"
    };

    // What the master-data file says of one personal account.
    struct Person {
        enum class Typ { KeineAngabe = 0, NatuerlichePerson = 1, Unternehmen = 2 };
        Typ typ = Typ::KeineAngabe;
        QString name, vorname, anrede, titel, briefanrede;
        QString strasse, plzOrt, land;
        QString telefon, email;
        QString iban, bic, kontoinhaber;
    };
    struct Stammdaten {
        QHash<int, QString> kontennamen; // DATEV account -> name in the DATEV chart
        QHash<int, Person> personen;     // personal account -> its one debtor or creditor
    };

    struct Dateien {
        QByteArray buchungsstapel, kontenbeschriftungen, debitorenKreditoren;
        QString fehler; // when not empty, no file may be written
    };

    // The accounts of a ledger account have at most this many digits; personal
    // accounts one digit more (the DATEV chart takes numbers of five digits).
    static constexpr int kSachkontenlaenge = 4;

    static Kopf kopf(Database& db, const DatevMandant& m, const QDate& von, const QDate& bis, const QDateTime& erzeugt);
    // The chart's names of the accounts used and the persons behind the
    // personal accounts: a personal account that only one tenant, owner or
    // supplier reaches carries that one's name, address and bank account; one
    // that several reach (a collective account) its name in the chart.
    static Stammdaten stammdatenLesen(Database& db, const std::vector<DatevExport::Satz>& saetze);
    static Dateien erzeugen(const std::vector<DatevExport::Satz>& saetze, const Stammdaten& stamm, const Kopf& kopf,
                            const DatevMandant& m);

    // "EXTF_Buchungsstapel_20240101_20241231.csv" and the like.
    static QString dateiname(Art art, const QDate& von, const QDate& bis);
    // The column names of each file, in their order.
    static const QStringList& spalten(Art art);
    // Whether column n (from 1) of the file holds text (written in quotes).
    static bool textfeld(Art art, int n);
    // The booking text of a record: the journal's export text in the 60 characters the field holds.
    static QString buchungstext(const DatevExport::Satz& s, bool onrText);

    static const QString kMsgNichtErstellt;
};

}
