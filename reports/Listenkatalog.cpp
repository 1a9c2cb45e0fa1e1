#include "reports/Listenkatalog.h"

#include <QStringList>

namespace domv {

namespace {
using S = Listenkatalog::Seite;

const std::vector<Listentyp> kTypen = {
    {0, 0, "Übersicht Bankkonto", "", S::SeiteBuchhaltung, true, "cxGridListenDBTableViewUebersichtBankkonto"},
    {0, 1, "Kontoauszug", "", S::SeiteBuchhaltung, true, "cxGridListenDBTableViewKontoauszug"},
    {0, 2, "Journal", "", S::SeiteBuchhaltung, true, "cxGridListenDBTableViewJournal"},
    {0, 3, "Buchungen nach Konten", "Buchungsübersicht nach Konten", S::SeiteBuchhaltung, true, "cxGridListenDBTableViewJournal"},
    {0, 4, "Journal (Ist-Buchhalt.)", "Journal Einnahmen/Ausgaben (Ist-Buchhaltung)", S::SeiteJournalIst, true, ""},
    {0, 5, "Offene Posten Übersicht", "", S::SeiteBuchhaltung, true, "cxGridListenDBTableViewOPListe"},
    {0, 6, "Finanzstatus", "", S::SeiteBuchhaltung, true, "cxGridListenTableViewFinanzstatus"},
    {0, 7, "Zahlungsübersicht", "Zahlungsübersicht der Bewohner/Eigentümer", S::SeiteBuchhaltung, true,
     "cxGridListenDBTableViewZahlungsuebersicht"},
    {0, 8, "Kontenblatt", "Kontenblatt Bewohner/Eigentümer (monatliche Salden)", S::SeiteKontenblatt, true, ""},
    {0, 9, "Einnahmen", "Einnahmen (Miete, Nebenkosten, Hausgeld)", S::SeiteEinnahmen, true, ""},
    {0, 10, "Saldenliste", "Saldenliste Bewohner/Eigentümer", S::SeiteSaldenliste, true, ""},
    {0, 11, "Einzelkontoauszug", "Einzelkontoauszug Bewohner/Eigentümer", S::SeiteEinzelkontoauszug, true, ""},

    {1, 0, "EUR/m² Liste", "", S::SeiteEURQM, false, ""},
    {1, 1, "Unterschriftenliste", "", S::SeiteEURQM, false, ""},
    {1, 2, "Bankverbindungen", "", S::SeiteBEListe, false, ""},
    {1, 3, "Adressliste (Tel. u. Bank)", "Adressliste (Tel. u. Bankverbindungen)", S::SeiteBEListe, false, ""},
    {1, 4, "Vereinbarten Zahlungen", "Liste der vereinbarten Zahlungen", S::SeiteBEListe, false, ""},
    {1, 5, "Belegungsliste", "", S::SeiteBEListe, false, ""},
    {1, 6, "P x T Liste", "Personen x Tage Liste", S::SeitePxT, false, ""},
    {1, 7, "Liste der Zählerstände", "", S::SeiteBEListe, false, ""},
    {1, 8, "Staffelmieterhöhungsliste", "", S::SeiteBuchhaltung, true, "cxGridListenDBTableViewStaffMietListe"},
    {1, 9, "Ein- und Auszugsliste", "", S::SeiteBuchhaltung, true, "cxGridListenDBTableViewBEEinAuszugListe"},
    {1, 10, "Liste der Festb./Anteile", "Liste der Festbeträge/Anteile", S::SeiteEURQM, false, ""},
    {1, 11, "Liste der gekünd. Whg.", "Liste der gekündigten Wohnungen", S::SeiteBuchhaltung, true, "cxGridListenDBTableViewGekWhgListe"},
    {1, 12, "Geburtstagsliste", "", S::SeiteBuchhaltung, true, "cxGridListenDBTableViewGeburtstagslisteBew"},

    {2, 0, "Unterschriftenliste", "", S::SeiteEURQM, false, ""},
    {2, 1, "Bankverbindungen", "", S::SeiteBEListe, false, ""},
    {2, 2, "Adressliste (Tel. u. Bank)", "Adressliste (Tel. u. Bankverbindungen)", S::SeiteBEListe, false, ""},
    {2, 3, "Vereinbarten Zahlungen", "Liste der vereinbarten Zahlungen", S::SeiteBEListe, false, ""},
    {2, 4, "Belegungsliste", "", S::SeiteBEListe, false, ""},
    {2, 5, "P x T Liste", "Personen x Tage Liste", S::SeitePxT, false, ""},
    {2, 6, "Liste der Zählerstände", "", S::SeiteBEListe, false, ""},
    {2, 7, "Ein- und Auszugsliste", "", S::SeiteBuchhaltung, true, "cxGridListenDBTableViewBEEinAuszugListe"},
    {2, 8, "Liste der Festb./Anteile", "Liste der Festbeträge/Anteile", S::SeiteEURQM, false, ""},
    {2, 9, "Geburtstagsliste", "", S::SeiteBuchhaltung, true, "cxGridListenDBTableViewGeburtstagslisteEig"},
};

// Help contexts of the accounting lists by type; the tenant and owner groups
// have one each.
constexpr int kHilfeBuchhaltung[12] = {35, 36, 37, 38, 494, 40, 41, 42, 43, 339, 1, 5};
}

const std::vector<Listentyp>& Listenkatalog::typen()
{
    return kTypen;
}

const Listentyp* Listenkatalog::eintrag(int gruppe, int typ)
{
    for (const Listentyp& t : kTypen)
        if (t.gruppe == gruppe && t.typ == typ)
            return &t;
    return nullptr;
}

std::vector<const Listentyp*> Listenkatalog::gruppe(int gruppe)
{
    std::vector<const Listentyp*> r;
    for (const Listentyp& t : kTypen)
        if (t.gruppe == gruppe)
            r.push_back(&t);
    return r;
}

int Listenkatalog::anzahl(int g)
{
    return int(gruppe(g).size());
}

QString Listenkatalog::gruppenName(int gruppe)
{
    switch (gruppe) {
    case 0: return QStringLiteral("Buchhaltung");
    case 1: return QStringLiteral("Bewohner");
    case 2: return QStringLiteral("Eigentümer");
    default: return {};
    }
}

QString Listenkatalog::seitenName(int seite)
{
    static const QStringList namen{QStringLiteral("Buchhaltung"), QStringLiteral("BewEig"), QStringLiteral("JOURNAL_IST_BUCHH"),
                                   QStringLiteral("KONTENBLATT"), QStringLiteral("EINNAHMEN"), QStringLiteral("SALDENLISTE"),
                                   QStringLiteral("EINZELKONTOAUSZUG"), QStringLiteral("EURQMLISTE"), QStringLiteral("BELISTE"),
                                   QStringLiteral("PxT")};
    return namen.value(seite);
}

QString Listenkatalog::hint(const Listentyp& t)
{
    return QString::fromUtf8(*t.hint ? t.hint : t.caption);
}

QString Listenkatalog::lader(int gruppe, int typ)
{
    const char* name = "";
    if (gruppe == 0) {
        static const char* const namen[12] = {"LoadUebersichtBankkonto", "LoadKontoauszug", "LoadJournal", "LoadJournal",
                                              "LoadJournalEinAus", "LoadOPListe", "LoadFinanzstatus", "LoadKontoauszug",
                                              "LoadKontenblatt", "LoadEinnahmen", "LoadSaldenliste", "LoadEinzelkontoauszug"};
        if (typ >= 0 && typ < 12)
            name = namen[typ];
    } else if (gruppe == 1) {
        if (typ == 8)
            name = "LoadStaffMietListe";
        else if (typ == 9 || typ == 11)
            name = "LoadEinAuszugListe";
        else if (typ == 12)
            name = "LoadGeburtstagslisteBew";
    } else {
        if (typ == 7)
            name = "LoadEinAuszugListe";
        else if (typ == 9)
            name = "LoadGeburtstagslisteEig";
    }
    return QString::fromLatin1(name);
}

int Listenkatalog::hilfe(int gruppe, int typ)
{
    if (gruppe == 0)
        return typ >= 0 && typ < 12 ? kHilfeBuchhaltung[typ] : 0;
    return gruppe == 1 ? 47 : 46;
}

}
