#pragma once
#include <QByteArray>
#include <QString>

namespace domv::SEPADateipruefung {

// The check every SEPA payment file passes before it is put in place: first the
// official schema of its message, as shipped with the program, then the rules
// the schema leaves to the banks: the number of transactions and the control sum
// of the file and of each payment block, the amounts (0,01 to 999.999.999,99 Euro,
// two decimals), for direct debits the mandate reference, the mandate's date of
// signature (not after the file) and the creditor identifier of each debit and the
// sequence type of each block, and in the 2019 versions the submitter's name and
// the references the file makes (no "/" at their ends, no "//").
//
// `nachricht` is the message the file was meant to be ("pain.001.001.09", …).
// Both return the first fault in German, empty when there is none; the schema
// and the values the rules read come from one pass of libxml2 over the file.
QString ersterFehler(const QByteArray& xml, const QString& nachricht);
// The schema alone.
QString schemaFehler(const QByteArray& xml, const QString& nachricht);

// The shipped schema of a message; empty for a message the program does not write.
QByteArray schema(const QString& nachricht);

}
