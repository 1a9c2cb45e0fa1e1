#include "core/TVars.h"
#include "core/db/Database.h"
#include "core/db/DbError.h"

namespace domv {

namespace {
// Carries an index of the old group's list over to the new group's list; -1 when
// the entry has no counterpart. Indexes 0 to 3 are the same in all lists.
int carryOver(int alteGruppe, int neueGruppe, int alterIndex)
{
    if (alterIndex >= 0 && alterIndex <= 3)
        return alterIndex;
    if (alteGruppe == neueGruppe)
        return alterIndex;
    switch (alteGruppe) {
    case 0: // rental: 6 and above are stock accounts, persons, suppliers, all
        if (alterIndex >= 6)
            return neueGruppe == 1 ? alterIndex - 2 : alterIndex + 2;
        break;
    case 1:
        if (alterIndex > 3)
            return neueGruppe == 0 ? alterIndex + 2 : alterIndex + 4;
        break;
    case 2:
        if (alterIndex > 7)
            return neueGruppe == 0 ? alterIndex - 2 : alterIndex - 4;
        break;
    default:
        break;
    }
    return 0;
}

int firstContaining(const QStringList& items, const QString& part, int fallback)
{
    for (int i = 0; i < items.size(); ++i)
        if (items[i].contains(part))
            return i;
    return fallback;
}
}

int TVarsMessages::FillKontenklassenList(int neueGruppe, int alteGruppe, int konto, int haus, int alterIndex,
                                         QStringList& items, Database* db)
{
    int index = alterIndex;
    if (neueGruppe != alteGruppe || items.isEmpty()) {
        if (Vars)
            items = neueGruppe == 1 ? Vars->KKlassenTexteWEG
                  : neueGruppe == 2 ? Vars->KKlassenTexteGemischt
                                    : Vars->KKlassenTexteMiete;
        index = alteGruppe == -1 ? 0 : carryOver(alteGruppe, neueGruppe, alterIndex);
    }
    if (konto != 0 && konto != -1 && konto != -2) {
        if (!db)
            throw DbError(QStringLiteral("Keine Verbindung zur Datenbank."));
        const int klasse = TVars::GetKontoKlasseDef(haus, konto, *db);
        if (klasse == 1)
            index = 0;
        else if (klasse >= 10 && klasse <= 19)
            index = 1;
        else if (klasse >= 20 && klasse <= 24)
            index = firstContaining(items, QStringLiteral("Bestandskonten (A)"), index);
        else if (klasse == 27)
            index = firstContaining(items, QStringLiteral("Bestandskonten (P)"), index);
        else if (klasse == 30)
            index = int(items.size()) - 1;
        else if (klasse >= 60 && klasse <= 64)
            index = firstContaining(items, QStringLiteral("Debitoren"), index);
        else if (klasse == 71)
            index = firstContaining(items, QStringLiteral("Kreditoren"), index);
    }
    if (index < 0 || index >= items.size())
        index = 0;
    return index;
}

int TVarsMessages::KontenklasseAusText(const QString& text)
{
    if (text == QStringLiteral("Einnahmekonten"))
        return 3;
    if (text == QStringLiteral("Bestandskonten (A)"))
        return 18;
    if (text == QStringLiteral("Bestandskonten (P)"))
        return 15;
    if (text.contains(QStringLiteral("Debitoren")))
        return 9;
    if (text.contains(QStringLiteral("Kreditoren")))
        return 14;
    if (text == QStringLiteral("Alle Kontenklassen"))
        return 0;
    return 1;
}

QStringList TVarsMessages::Buchungstexte(int haus, int konto, Database& db)
{
    QStringList out;
    int klasse = 0;
    Query q(db, QStringLiteral("select BUTEXT1, BUTEXT2, BUTEXT3, BUTEXT4, BUTEXT5, KKLASSE from KONTEN "
                               "where ONR=:ONR and KNR=:KNR"));
    q.bind(QStringLiteral("ONR"), haus);
    q.bind(QStringLiteral("KNR"), konto);
    q.exec();
    if (q.next()) {
        for (int i = 0; i < 5; ++i) {
            const QString t = q.value(i).toString();
            if (!t.isEmpty())
                out << t;
        }
        klasse = q.value(5).toInt();
    }
    if (Vars)
        out << (klasse == 19 ? Vars->EBuTexteListe : Vars->ABuTexteListe);
    return out;
}

namespace {
TVarsMessages::HausPicker& hausPicker()
{
    static TVarsMessages::HausPicker p;
    return p;
}
}

void TVarsMessages::setHausPicker(HausPicker picker)
{
    hausPicker() = std::move(picker);
}

bool TVarsMessages::pickHaus(int& onr)
{
    if (!hausPicker()) {
        qWarning("no house picker registered");
        return false;
    }
    return hausPicker()(onr);
}

bool TVarsMessages::hasHausPicker()
{
    return bool(hausPicker());
}

int TVarsMessages::HausNrAusText(const QString& item)
{
    bool ok = false;
    const int nr = item.left(3).toInt(&ok);
    return ok && item.size() >= 3 ? nr : -1;
}

}
