#pragma once
#include <QDate>
#include <QString>
#include <QVariantMap>
#include <memory>

namespace domv {

class Database;
namespace report {
class ReportRows;
}

// The rules behind the steps of the settlements page: which settlement kind a
// step asks for, the data of the collective lists, the budget-plan values handed
// to the settlement dialog and the carry-over of the planned figures.
class Abrechnungsschritte {
public:
    // Settlement kinds (TVars.AbrAuswArt) by the house's management kind (AktObjektArt:
    // 1 owners' association only, 2 both) and the choice of the page.
    // "WEG-Abrechnung (Einzelabrechnung)": 3 for an owners' association only; for a
    // house of both kinds 3 with "E/B gemeinsam", else 2.
    static int wegArt(int objektArt, bool ebGemeinsam);
    // IART of "WEG-Abrechnung als Sammelliste": 1 for a house of one kind; for both
    // kinds 3 with "E/B gemeinsam", 2 with "E/B getrennt".
    static int wegSammelArt(int objektArt, bool ebGemeinsam);
    // "Einzelwirtschaftspläne": 4 for an owners' association only; for both kinds 5
    // with "Eigentümer und Bewohner gemeinsam", else 4.
    static int wiplArt(int objektArt, bool gemeinsam);
    // The classic "Wir&tschaftsplan (E/B gemeinsam)": 4 for an owners' association only, else 5.
    static int wiplGemeinsamArt(int objektArt);
    // The label of the owners' settlement assistant: the menu entry's caption; the
    // short caption "&WEG-Abrechnung" names the owners' single statement.
    static QString wegAssistentText(const QString& caption);

    // A collective list: its report type, heading, the house line (empty: the
    // shared one is left as it is) and rows; or, while the database lacks the
    // list's procedure, the German text that says so.
    struct Sammelliste {
        QString typ;
        QString ueberschrift;
        QString haus;
        std::shared_ptr<report::ReportRows> zeilen;
        QString fehlt;
    };
    // "Nebenkostenabrechnung als Sammelliste": the tenants' results of the house by account.
    static Sammelliste mieterSammelliste(Database& db, int onr, const QDate& von, const QDate& bis);
    // "Entwicklung Bankkonten" of the settlement period.
    static Sammelliste bankkontenEntwicklung(Database& db, int onr, const QDate& von, const QDate& bis, const QString& hausText);
    // "WEG-Abrechnung als Sammelliste" of kind iart.
    static Sammelliste wegSammelliste(Database& db, int onr, int iart, const QDate& von, const QDate& bis);
    // "dd.mm.yyyy bis dd.mm.yyyy".
    static QString zeitraumText(const QDate& von, const QDate& bis);

    // The budget period as the budget-period dialog shows it: begin and end of the
    // new and the old budget year as date texts, the months back (1..) and whether
    // the adjustment amount is shown.
    struct WiplZeitraum {
        QString neuVon, neuBis, altVon, altBis;
        int monate = 1;
        bool spitze = false;
    };
    // The stand-in while the budget-period dialog is missing: the budget year and the year before.
    static WiplZeitraum kalenderjahr(int jahr);
    // What the individual budget plans hand to the settlement dialog: the four
    // dates, the months back and the switch ("J"/"N") in this order — an invalid
    // date ends that group there, the rest keep the dialog's defaults —, then the
    // budget year and the period text new begin + " bis " + new end.
    static QVariantMap wiplUebergabe(const WiplZeitraum& z, int jahr);
    // The message that stops the individual plans when a period text is no date
    // (the run would otherwise start on the settlement dialog's defaults); empty when all four are dates.
    static QString wiplZeitraumFehler(const WiplZeitraum& z);

    // Whether the overall plan shows the old year's actual figures (OBJEKTE.WIDATENALT 'J').
    static bool altePlanzahlen(Database& db, int onr);
    // "WIPL (Alt)" takes the planned figures of the current year: KWBruttoAlt =
    // KWBrutto for every account of the house, as one unit of work.
    static void planzahlenUebernehmen(Database& db, int onr);

    static constexpr const char* kPlanzahlenFrage =
        "Sollen die geplanten Zahlen des aktuellen Wirtschaftsjahres in die Spalte \"WIPL (Alt)\" übernommen werden?";
};

}
