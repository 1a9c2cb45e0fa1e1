// The move of the stored VAT presets from 16 % to 19 % (from 1 January 2007):
// the steps' markers in [UstNeu] of "DOMV.INI", the presets of booking templates,
// accounts and VAT-liable tenants and owners, the preparation of the advance
// payments and their raise. Bookings keep their own rate.
#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <array>
#include <functional>

namespace domv {

class Database;
class IniFile;

class UstUmstellung {
public:
    using Uhr = std::function<QDate()>;

    static const QString kMsgSchonAusgefuehrt;  // "Diese Funktion wurde schon ausgeführt."
    static const QString kMsgErfolgreich;       // after step 2
    static const QString kMsgKein19;            // step 1 without a 19 % slot
    static const QString kMsgSchonErhoeht;      // marking a row raised before
    static const QStringList kRundungen;        // "Nicht Runden" ... "Volle 10 EUR"

    // The slot rates 1..8 as fractions (index 0 unused), as the global state holds them.
    using Saetze = std::array<double, 9>;

    struct Stand {
        QString satzDatum;  // MwStSatzDat
        int neuerSatz = 0;  // NeuMwStSatz
        QString konten;     // MwStKonten
        QString vz;         // MwStVZ
    };

    // A current VAT-liable tenant or owner with advance payments.
    struct Kandidat {
        int haus = 0;
        int wohnung = 0;
        QString bezeichnung;
        QString name;
        QString vorname;
        double betrag = 0.0;
        QDate ab;
        int knr = 0;
        bool eigentuemer() const { return knr >= 200000; }
    };

    UstUmstellung(Database& db, IniFile& ini, Uhr uhr = [] { return QDate::currentDate(); });

    // Empty when the date allows the steps, else the refusal text.
    QString verweigerung() const;
    Stand stand() const;

    // Step 1: records the slot that holds 19 %; false when there is none.
    bool schritt1Erfassen(const Saetze& saetze);
    // Step 2: moves 16 to 19 in BUCHVORL and KONTEN and the VAT-liable persons'
    // slots from every 16 % slot to the 19 % slot, as one unit of work; then the
    // markers (INTHK per house, MwStKonten). Returns the message to show.
    QString schritt2(const Saetze& saetze);
    // Step 3's preparation (once per opening of the window): VAT-liable flags of
    // the side a house lacks set to "N", empty Z1..Z8 set to 0. One unit of work.
    void schritt3Vorbereiten();
    QList<Kandidat> kandidaten();
    // Step 3 was run: MwStVZ := today.
    void vzVermerken();

    // An amount with 16 % VAT as net plus 19 %, rounded by the choice (index of kRundungen).
    static double erhoeht(double betrag, int rundung);
    // Raises each agreed amount Z1..Z8 of the marked persons, one unit of work.
    void erhoehen(const QList<Kandidat>& markiert, int rundung);

private:
    QString heute() const;

    Database& m_db;
    IniFile& m_ini;
    Uhr m_uhr;
};

}
