#pragma once
#include <QByteArray>
#include <QString>

namespace domv {

// DTAUS, the German fixed-record exchange format of domestic credit transfers and
// direct debits: the record builders and a whole file of one or more logical
// files (A record, C records, E record each). Records are WIN1252 bytes without
// line breaks: A and E 128 bytes, C 256 bytes (one purpose extension). Every
// record is upper-cased (a to z only) and passed through DTAConvertChars.
// The currency flag is a parameter: true for amounts in Euro.
namespace DTAUS {

constexpr int kSatzA = 128;
constexpr int kSatzC = 256;
constexpr int kSatzE = 128;
constexpr int kFeldBreite = 27;                 // names and purpose lines
constexpr double kHoechstbetrag = 999999999.99; // the largest amount the field holds

// The text key of a credit transfer (key 51, supplement 000).
inline const QString kTextschluesselUeberweisung = QStringLiteral("51000");
// The name of the file that every run writes into its folder.
inline const QString kDateiName = QStringLiteral("DTAUS1");

// Control sums of one logical file, as its E record carries them.
struct Summen {
    qint64 konten = 0;         // counterparts' account numbers
    qint64 bankleitzahlen = 0; // counterparts' bank codes
    qint64 cent = 0;           // amounts in cents
};

// Cuts text to width; mode 1 appends fill up to the width, any other mode puts it
// in front; then every blank becomes fill. Numeric fields: mode 0 and '0'; text
// fields: mode 1 and ' '.
void DTAPadField(int mode, char fill, QByteArray& text, int width);
// The DTA character set, byte by byte on WIN1252 codes: accented vowels become
// their plain letter, Ä/ä 0x8E, Ö/ö 0x99, Ü/ü 0x9A, ß 0xE1; every other byte stays.
void DTAConvertChars(QByteArray& record);
// Names and purposes before they reach the builders: ";" and "·" become a blank,
// umlauts "AE", "OE", "UE" (lower case likewise), ß "ss", accented vowels their
// plain letter; every other character is kept.
QString UmlauteErsetzen(const QString& text);

// A record. gutschriftKunde: "GK" (credit transfers), else "LK" (direct debits).
// datum: the creation date as ddmmyy.
QByteArray MakeDTASatzA(bool gutschriftKunde, const QString& bankleitzahl, const QString& name, const QString& konto,
                        const QString& datum, bool euro);
// C record of one payment. The counterpart's bank code and account are reduced to
// their digits, written back in that form and added to the sums with the amount.
// Throws std::out_of_range (German text naming the counterpart) for an amount
// below 0 or above kHoechstbetrag, a bank code of more than 8 digits or an
// account of more than 10: a cut number would pay another account.
QByteArray MakeDTASatzC(QString& empfBlz, QString& empfKonto, const QString& textschluessel, Summen& summen,
                        double betrag, const QString& zweck2, const QString& zweck1, const QString& eigenerName,
                        const QString& empfName, const QString& eigenesKonto, const QString& eigeneBlz, bool euro);
// E record: the number of C records and the sums of the logical file.
QByteArray MakeDTASatzE(const Summen& summen, int anzahl, bool euro);

// One payment of a logical file.
struct Zahlung {
    QString empfBlz, empfKonto, empfName;
    double betrag = 0.0;
    QString zweck1, zweck2;
    QString textschluessel = kTextschluesselUeberweisung;
};

// A DTAUS file in memory: begin a logical file with the own account (A record),
// add its payments (C records), end it (E record); as many logical files as
// there are own accounts. The C records carry the own side of their A record.
class Datei {
public:
    explicit Datei(bool gutschriftKunde, bool euro = true);

    // Throws std::out_of_range (naming the holder) for an own bank code or account
    // that does not fit its field; nothing is added then.
    void beginnen(const QString& name, const QString& bankleitzahl, const QString& konto, const QString& datum);
    // Adds the payment; throws std::out_of_range for an amount, bank code or
    // account outside its field (nothing is added then).
    void zahlung(const Zahlung& z);
    // Writes the E record; the sums and the count of the logical file just ended.
    struct Abschluss {
        Summen summen;
        int anzahl = 0;
    };
    Abschluss abschliessen();
    int anzahl() const { return m_anzahl; }
    bool offen() const { return m_offen; }

    const QByteArray& bytes() const { return m_bytes; }

private:
    bool m_gutschrift;
    bool m_euro;
    bool m_offen = false;
    QString m_name, m_blz, m_konto;
    Summen m_summen;
    int m_anzahl = 0;
    QByteArray m_bytes;
};

}
}
