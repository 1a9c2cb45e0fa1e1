/*
 * Prepares a settlement run against the database: it builds bank lines, finds the instalment
 * rhythm of the owners' house money, marks the accounts to be settled and chooses cost kind and
 * layouts. The functions keep no data between calls; BankText alone depends on outside switches,
 * Land and SEPAFormat. WirtschaftsplanHindernis rests on ZahlweiseMonate, and MarkSelected works
 * by moving KONTEN.KABRECHNEN between the values 1, 2 and 3.
 */
#include "settlements/Abrechnungsdurchlauf.h"

#include "core/TVars.h"
#include "core/db/Database.h"

#include <set>

namespace domv {

QString Abrechnungsdurchlauf::BankText(Database& db, int bankNr)
{
    Query q(db, QStringLiteral("select BEZEICHNUNG, KONTO, BLZ, INHABER, IBAN, BIC from BANKEN where NR=:IONR"));
    q.bind(QStringLiteral("IONR"), bankNr);
    q.exec();
    if (!q.next())
        return {};
    auto f = [&q](int i) { return q.value(i).toString().trimmed(); };
    if (Land == 3 || SEPAFormat)
        return f(0) + QStringLiteral(", IBAN ") + f(4) + QStringLiteral(", BIC ") + f(5) + QStringLiteral(" ") + f(3);
    return f(0) + QStringLiteral(", Konto ") + f(1) + QStringLiteral(", BLZ ") + f(2) + QStringLiteral(" ") + f(3);
}

int Abrechnungsdurchlauf::ZahlweiseMonate(Database& db, int onr)
{
    const QVariant soll = db.scalar(QStringLiteral("select first 1 SOLL from VORAUSZ where ONR=:IONR and KKLASSE=15"), {{QStringLiteral("IONR"), onr}});
    if (!soll.isValid() || soll.isNull())
        return 0;
    // Only the codes 2 to 5 are translated, so SOLL 5 gives 2 months. Other values pass through: 1
    // stays 1, and a 0 counts as no rhythm in WirtschaftsplanHindernis.
    switch (soll.toInt()) {
    case 2: return 3;
    case 3: return 6;
    case 4: return 12;
    case 5: return 2;
    default: return soll.toInt();
    }
}

QString Abrechnungsdurchlauf::WirtschaftsplanHindernis(Database& db, int onr)
{
    if (ZahlweiseMonate(db, onr) > 0)
        return {};
    return QStringLiteral("Der Wirtschaftsplan ist nicht möglich: Für das Haus ist keine Vorauszahlungsart für das Hausgeld der Eigentümer "
                          "(Klasse 15) angelegt. Bitte legen Sie sie in den Stammdaten des Hauses an.");
}

void Abrechnungsdurchlauf::MarkSelected(Database& db, int onr, const QList<int>& konten, int personenArt, int art)
{
    std::set<int> einheiten, eigentuemerEinheiten;
    for (int knr : konten) {
        bool frueher = false;
        int enr = 0;
        TVars::SplitPersonKNR(knr, frueher, enr);
        einheiten.insert(enr);
        // Account numbers from 200000 up are taken as owners; only their units pull in tenants
        // below.
        if (knr >= 200000)
            eigentuemerEinheiten.insert(enr);
        db.execute(QStringLiteral("update KONTEN set KABRECHNEN=2 where ONR=:IONR and KNR=:KNR and KABRECHNEN=1"),
                   {{QStringLiteral("IONR"), onr}, {QStringLiteral("KNR"), knr}});
    }
    // Tenants follow by unit (ENR), not by account number, and only from mark 1, so other marks
    // stay.
    if (personenArt == 9)
        for (int enr : eigentuemerEinheiten)
            db.execute(QStringLiteral("update KONTEN set KABRECHNEN=2 where ONR=:IONR and ENR=:ENR and KABRECHNEN=1 and KBEW='J'"),
                       {{QStringLiteral("IONR"), onr}, {QStringLiteral("ENR"), enr}});
    if (art == 4 || art == 5) {
        // Former owners of units not chosen count like persons of the period not chosen.
        Query q(db, QStringLiteral("select KNR, ENR from KONTEN where ONR=:IONR and KABRECHNEN=3"));
        q.bind(QStringLiteral("IONR"), onr);
        q.exec();
        // The numbers are collected first and updated after the reading, so the open query does
        // not run over rows being changed.
        QList<int> frei;
        while (q.next())
            if (!einheiten.count(q.value(1).toInt()))
                frei << q.value(0).toInt();
        for (int knr : frei)
            db.execute(QStringLiteral("update KONTEN set KABRECHNEN=1 where ONR=:IONR and KNR=:KNR"), {{QStringLiteral("IONR"), onr}, {QStringLiteral("KNR"), knr}});
    }
}

int Abrechnungsdurchlauf::Kostenart(int art, int auswahl)
{
    // The dialog's numbering differs from the result's: choice 2 becomes 1, and anything but 1 or
    // 2 becomes 2.
    if (art == 5 || auswahl == 1)
        return 3;
    return auswahl == 2 ? 1 : 2;
}

QStringList Abrechnungsdurchlauf::Berichtstypen(int art, int objektArt)
{
    // In a mixed house kind 2 prints two layouts, the owners' first. An unknown kind gives an
    // empty list.
    switch (art) {
    case 1: return {QStringLiteral("TBewAbrPr")};
    case 2: return objektArt == 2 ? QStringList{QStringLiteral("TEBGetrennt"), QStringLiteral("TBewAbrPr")} : QStringList{QStringLiteral("TEBGetrennt")};
    case 3: return {objektArt == 2 ? QStringLiteral("TEBGemeinsam") : QStringLiteral("TEigAbrPr")};
    case 4: return {QStringLiteral("TWiplNurEig")};
    case 5: return {objektArt == 2 ? QStringLiteral("TWiplEB") : QStringLiteral("TEigWiplPr")};
    default: return {};
    }
}

}
