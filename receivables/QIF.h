#pragma once
#include <QByteArray>
#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace domv {

// QIF ("Quicken Interchange Format") files of the type "!Type:Bank" for banking
// programs: the transfers of the transfer list and the direct debits. WIN1252
// text with CR LF line ends; each record ends with "^".
namespace QIF {

// One record: "D" date as mm.dd.yy, "U" and "T" the amount, "N" the number field,
// "P" the payee, "M" the memo, then "A" (address) and "L" (category) when given.
struct Buchung {
    QDate datum;
    double betrag = 0.0; // signed as the file shows it
    QString nummer;      // N: "ÜOnl" for transfers, "LOnl" for direct debits
    QString empfaenger;  // P
    QString memo;        // M
    std::optional<QString> adresse;   // A
    std::optional<QString> kategorie; // L
};

// The amount as a plain number with a decimal point and two decimals
// ("#,##0.00" read back as a number: -1234.5 gives "-1234.50").
QString betragText(double betrag);
QByteArray bankDatei(const std::vector<Buchung>& buchungen);

}
}
