#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace domv {

class Database;
class Query;

// A fuel of the external settlement: code (OBJEKTE.EXTHEIZART, SET_B.BRENNSTOFFART),
// name and unit as the fuel page shows them.
struct Brennstoffart {
    int code = 0;
    QString name;
    QString einheit;
};

namespace Brennstoffe {
// Nothing for a code without a name (122, 147 and codes outside the table).
std::optional<Brennstoffart> finde(int code);
// Fuels without stock (gas, district heating, electricity, ...): their costs are the
// postings of the period, no start or end stock is entered.
bool ohneBestand(int code);
}

// What the exchange module gathers of one house before it is exported: the house
// context (kind, fuel, settlement period), the cost items of the period in HK_KOSTEN,
// the occupant periods with their user numbers in HK_WOHN and the fuel stock in SET_B.
class Exportdaten {
public:
    struct Haus {
        int onr = 0;
        QString obez, ostrasse, oplzort;
        QString art; // OBJEKTE.BSONST as text: "0" rental, "1" owners' association, "2" both
        int brennstoff = 0;
        QDate von, bis;
        QString liegenschaftsNr;
        QString brennstoffName, einheit;
        QString nr() const { return QStringLiteral("%1").arg(onr, 3, 10, QChar(u'0')); }
    };
    // The stock fields of the fuel page; an empty field is nothing.
    struct Bestand {
        std::optional<double> anfangMenge, anfangBetrag, endMenge, endBetrag;
        QDate anfangDatum, endDatum;
    };
    // The m² keys of the house (UMLAGE.QMHEIZ…, QMWARMW…); key 0 is none.
    struct QmSchluessel {
        int heiz = 0;
        QString heizBez;
        int warmw = 0;
        QString warmwBez;
    };
    // Position and maximum of the wait form's gauge.
    using Anzeige = std::function<void(int position, int maximum)>;

    enum class Auswahl { Ok, NichtGefunden, KeineBrennstoffart, KeinZeitraum };

    static const QString kMsgKeineBrennstoffart;
    static const QString kMsgKeinKonto;
    static const QString kMsgEndbestand;
    static const QString kMsgZeitraumFolge;
    static const QString kMsgQmHeiz;
    static const QString kMsgQmWarmw;
    static QString leerstandText(int enr);
    static QString keineEinheitText(const QString& hausNr);

    explicit Exportdaten(Database& db);

    Haus& haus() { return m_haus; }
    const Haus& haus() const { return m_haus; }
    void setAnzeige(Anzeige a) { m_anzeige = std::move(a); }

    // Makes the house of a list item ("001 -> …") the current house. A house without
    // fuel code shows the four-line message. Without a usable period the period of
    // the house stays unset (KeinZeitraum) for the caller to ask for one.
    Auswahl GetSelectedObject(const QString& eintrag);
    // Stores a period entered by the user as the house's heating period (service-charge
    // period for an owners' association).
    void zeitraumUebernehmen(const QDate& von, const QDate& bis);

    // Rebuilds HK_KOSTEN of the current house for its period as one unit of work;
    // false (nothing changed) when an account has no number text.
    bool GetKosten();
    // The first 9 characters of the house's first Ordnungsbegriff, and the fuel's texts.
    void SetObjectData();
    // The house's stored stock (SET_B), nothing when there is none.
    std::optional<Bestand> gespeicherterBestand() const;
    // Stores the stock as the house's one SET_B row; false (nothing stored) when a stock
    // fuel has no end quantity.
    bool SetBSatz(const Bestand& b);

    // Rebuilds and checks HK_WOHN of the current house with the m² keys given; false
    // (database as before) when the house cannot be exported (message shown). A failed
    // read of an owners' association's owners throws Schrittfehler "0022" Get_WohnEig,
    // the database as before.
    bool GetEinheiten(const QmSchluessel& qm);

    // Keys of the house offered in the m² dialog ("3 - Wohnfläche"), owner-side keys
    // for an owners' association, tenant-side keys otherwise.
    static QStringList schluesselListe(Database& db, int onr, const QString& art);
    static QmSchluessel qmSchluesselLesen(Database& db, int onr);
    // Stores the chosen keys in the house's UMLAGE row, creating the row when missing.
    static void qmSchluesselSpeichern(Database& db, int onr, const QmSchluessel& qm, bool heiz, bool warmw);

private:
    struct Buchung;
    struct Wohnzeit;
    void SetKosten(const Buchung& b, int kategorie, int schluessel, const QString& kennzeichen, double betrag,
                   double mwstBetrag, std::optional<double> menge, int hdArt, double hdBetrag);
    bool kostenZeilen(const Buchung& b, int kategorie, int schluessel, const QString& kennzeichen, bool mitMenge);
    std::vector<Wohnzeit> GetWohnBew(const QmSchluessel& qm);
    std::vector<Wohnzeit> GetWohnEig(const QmSchluessel& qm);
    // The rows of either select (ENR, EBEZ, BEGINN, ENDE, ID, NAME, VNAME, MWSTAUSW, QM, QMW), each cut to the house's period.
    std::vector<Wohnzeit> wohnzeitenLesen(Query& q);
    void SetEnr(const Wohnzeit& w);
    int CheckEinheiten(std::vector<Wohnzeit>& zeiten);
    void anzeigen();

    Database& m_db;
    Haus m_haus;
    Anzeige m_anzeige;
    int m_position = 0;
    int m_maximum = 0;
};

}
