#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace domv {

class Database;
class TMain_DM;
class TVars;

// Splits the house-money advance of an owners' association into the house money
// proper and one advance per reserve position, for one house and one year: the
// conversion rows per house and year (BGHUMSTELL), the computation per owner, and
// applying it (new advance schedule steps and the re-booking of the house money
// already paid to the reserve payment kinds).
class Hausgeldtrennung {
public:
    Hausgeldtrennung(Database& db, TVars& vars, TMain_DM& dm);

    static const QString kMsgBereitsUmgestellt;
    static const QString kMsgAssistent;
    static const QString kMsgKeineObjekte;
    static const QString kStandardText;
    static QString msgKeinJahr(const QString& wert);
    static QString msgAngepasst(int onr);
    static QString statusText(int status);
    static const QString kMsgKeineHinweisAdresse;

    // The notes PDF on the web: the address entered in the installation's settings
    // ([Service] HinweiseBGH), accepted as https with a host only; empty otherwise.
    static QString hinweiseAdresse();
    static QString hinweiseAdresse(const QString& eingetragen);

    // ---- the house selection ----
    struct Umstellung {
        int ID = 0;
        int ONR = 0;
        QString JAHR;
        int STATUS = 0;
        std::array<double, 8> RL{}; // [1..7] planned yearly allocations
        QString haus;               // "005 Name, Street, Place"
    };
    // All rows of houses with owners, by house and year; when there is none at all,
    // one row of the current year is created (and committed) for each such house.
    QList<Umstellung> Umstellungen(int aktuellesJahr);
    // The row of the house and year, created (status 0, or 2 for an earlier year)
    // when missing; nullopt with fehler set when the year is already converted.
    std::optional<Umstellung> ZeileFuer(int onr, int jahr, bool frueheresJahr, QString& fehler);
    // A whole number of four digits typed into the year box, else nullopt.
    static std::optional<int> JahrLesen(const QString& text);

    // ---- the split ----
    struct Position {
        bool aktiv = false;
        int konto = 0;       // owner-side advance account of the kind
        QString name;        // the kind's name
        int zahlungen = 12;  // payments per year
        double vorgabe = 0;  // KWBRUTTO of the allocation account
        int schluessel = 0;  // 0: not allocable (no position, cost kind 3)
    };
    struct Zeile {
        int ONR = 0, KNR = 0;
        QString KNRSTR, BEZ;
        double HausgeldAlt = 0, Hausgeld = 0, SummeNeu = 0;
        std::array<double, 8> RL{};
        double BEZ_BISHER = 0, SOLL_BISHER = 0;
        int IHRABRTAGE = 0;
        double BUCH_HAUSGELD = 0;
        std::array<double, 8> BUCH_RL{};
    };

    // The conversion period of a settlement period for a year.
    static void Zeitraum(const QDate& bkvon, const QDate& bkbis, int jahr, QDate& von, QDate& bis);

    // Prepares the house and year; heute is today (the counting span of the current year).
    void Vorbereiten(int onr, int jahr, bool aktuellesJahr, const QDate& heute);
    // The positions of the house's payment kinds; planned fields holding 0 get their default.
    void PositionenEinrichten(std::array<double, 8>& geplant);
    void EigentuemerLaden();
    void Berechnen(const std::array<double, 8>& geplant);

    // Applies the computation and marks the house and year converted, all in one
    // unit of work: an error changes nothing and passes on.
    void Anwenden(const QDate& buchungsdatum, const QString& text, const std::array<double, 8>& geplant);

    int onr() const { return m_onr; }
    int jahr() const { return m_jahr; }
    bool aktuellesJahr() const { return m_aktuell; }
    QDate von() const { return m_von; }
    QDate bis() const { return m_bis; }
    QDate zaehlEnde() const { return m_zaehlEnde; }
    int monate() const;
    const std::array<Position, 8>& positionen() const { return m_pos; }
    const QList<Zeile>& zeilen() const { return m_zeilen; }

private:
    void staffelTeilen(const Zeile& z);

    Database& m_db;
    TVars& m_vars;
    TMain_DM& m_dm;
    int m_onr = 0, m_jahr = 0;
    bool m_aktuell = false;
    QDate m_heute, m_von, m_bis, m_zaehlEnde;
    int m_bank = -1;
    std::array<Position, 8> m_pos{};
    QList<Zeile> m_zeilen;
};

}
