#pragma once
#include <QDate>
#include <QString>

namespace domv {

class Database;
class IniFile;

// The business years of a house's budget plan (OBJEKTE.WIBEGIN .. WIALTENDE),
// the evaluation basis and the old-data switch, with the checks a new period
// must pass before it is stored; and the per-user peak options (DOMV.INI [WIPL]).
class Wirtschaftsplanzeitraum {
public:
    struct Zeitraum {
        QDate neuVon, neuBis, altVon, altBis;
        bool buchungsdatum = true; // false: the old year is evaluated by value date
        bool datenAlt = false;     // WIDATENALT "J": the plan also shows the old year
    };
    // Which field a refused period puts the focus on.
    enum class Feld { Keins, Monate, NeuVon, NeuBis, AltVon, AltBis };
    struct Pruefung {
        QString meldung; // empty: the period may be stored
        Feld feld = Feld::Keins;
    };
    // The peak settlement ("Abrechnungsspitze") and its months: list position 0 to 35
    // of 1 to 36 months back, -1 for none.
    struct Spitze {
        bool an = false;
        int monateIndex = -1;
    };

    // The period of the house; each empty date gets its default (new year: 01.01. to
    // 31.12. of jahr + 1, old year: of jahr) and is stored.
    static Zeitraum laden(Database& db, int onr, int jahr = QDate::currentDate().year());
    // Months from the month of von to the month of bis, both counted (days do not count).
    static int monate(const QDate& von, const QDate& bis);
    static Pruefung pruefen(Database& db, int onr, const Zeitraum& z, const Spitze& spitze);
    // Stores the period, the basis and the old-data switch as one unit of work.
    static void speichern(Database& db, int onr, const Zeitraum& z);

    static Spitze spitzeLesen(const IniFile& ini, int onr);
    static void spitzeSchreiben(IniFile& ini, int onr, const Spitze& s);

    static constexpr const char* kMsgSpitzeOhneMonate =
        "Sie haben \"Abrechnungsspitze ausweisen\" angeklickt. Wählen Sie bitte einen Wert für \"Anzahl Monate rückwirkend\" aus.";
    static constexpr const char* kMsgEndeVorBeginn = "Das \"Ende\"-Datum liegt vor dem \"Beginn\"-Datum. Bitte berichtigen Sie die Eingabe.";
    static constexpr const char* kMsgAltVorNeu =
        "Das alte Wirtschaftsjahr muß vor dem neuen Wirtschaftsjahr liegen. Bitte berichtigen Sie die Eingabe.";
    static constexpr const char* kMsgGanzeMonate =
        "Der Wirtschaftsplan kann nur für vollständige Monate erzeugt werden. Bitte korrigieren Sie Ihre Angaben!";
};

}
