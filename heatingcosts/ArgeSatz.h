#pragma once
#include <QDate>
#include <QString>

namespace domv {

// One fixed-width record of the heating-cost exchange with a billing company, in
// either edition of the exchange standard, and the field rules every record shares.
//
// Edition 2.1: 128 characters; the kind letter at position 1 where the record begins
// with it; numbered sub-records ("B1", "M2", ...) carry their mark in 127-128.
// Edition 3.02: 1024 or 2048 characters; positions 1-6 the kind letter and "03.02",
// 7-16 the customer number, 17-18 blank, 19-31 the Ordnungsbegriff, and the kind
// letter once more at the last position.
class ArgeSatz {
public:
    static constexpr int kLaenge21 = 128;
    static constexpr int kLaengeHaus302 = 1024;  // B and K records
    static constexpr int kLaengeNutzer302 = 2048; // M and L records

    // A record of edition 2.1. `unterSatz` ("B1", "M3") goes to 127-128 when given;
    // `beginntMitArt` false leaves position 1 to the caller (B2, M2, M3).
    static ArgeSatz ausgabe21(QChar art, const QString& unterSatz = {}, bool beginntMitArt = true);
    // A record of edition 3.02 with its head; `kundenNr` and `ordnungsbegriff` as
    // they stand in the settings (formatted here).
    static ArgeSatz ausgabe302(QChar art, int laenge, const QString& kundenNr, const QString& ordnungsbegriff);

    // Puts `feld` at the 1-based `position`; the gap before it stays blank.
    void setze(int position, const QString& feld);
    // False when the fields reach into the end mark: such a record is not written.
    bool passt() const;
    // The finished record of exactly its length (without line end); empty when it
    // does not fit.
    QString zeile() const;

    // ---- Field rules ------------------------------------------------------------------------
    // Implied decimals: rounded half away from zero, without separator, zero-filled
    // on the left to `breite`, never cut. Unsigned fields hold the magnitude.
    static QString zahl(double wert, int nachkommastellen, int breite);
    static QString betrag(double wert, int breite) { return zahl(wert, 2, breite); }
    static QString flaeche(double wert, int breite) { return zahl(wert, 2, breite); }
    static QString menge(double wert, int breite) { return zahl(wert, 3, breite); }
    // The signed amount of a 3.02 K record: a negative value keeps "-" in front of
    // the zero-filled digits ("-000012345" for -123,45 in 10).
    static QString betragMitVorzeichen(double wert, int breite = 10);
    // The sign position of a 2.1 K record: "A" for a negative amount, else blank.
    static QString vorzeichen21(double wert);
    // ddmmyy; an invalid date gives six blanks.
    static QString datum(const QDate& d);
    // Two dates back to back, start first (12 characters).
    static QString zeitraum(const QDate& von, const QDate& bis);
    // Left-aligned, blank-filled; cut at `breite` when `kuerzen`.
    static QString text(const QString& s, int breite, bool kuerzen = true);
    // The administrator's customer number at the company: 7 digits in 2.1, 10 in 3.02.
    static QString kundenNr(const QString& nr, bool neuStd);
    // The house's property number (the Ordnungsbegriff's first 9 characters) in a
    // record about a whole house: unchanged in 2.1, + "0000" in 3.02.
    static QString liegenschaft(const QString& liegenschaftsNr, bool neuStd);

private:
    ArgeSatz(int laenge, QString ende) : m_laenge(laenge), m_ende(std::move(ende)) {}
    int m_laenge;
    QString m_ende;  // mark at the end of the record (kind letter, sub-record number or nothing)
    QString m_inhalt;
};

}
