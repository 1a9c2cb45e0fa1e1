#include "reports/Listenwahl.h"
#include "core/DisplayFormat.h"
#include "core/TVars.h"

#include <QLocale>

namespace domv {

Listenansicht Listenwahl::ansicht(int gruppe, int typ, const Listenkontext& k)
{
    Listenansicht a;
    const Listentyp* t = Listenkatalog::eintrag(gruppe, typ);
    if (!t)
        return a;
    a.seite = t->seite;
    a.gridAnsicht = QString::fromLatin1(t->ansicht);
    a.hilfe = Listenkatalog::hilfe(gruppe, typ);
    a.auswaehlen = gruppe == 0 && (typ == 0 || typ == 1 || typ == 7 || typ == 11);
    a.kontenBar = true;
    a.laden = t->geladen;

    if (gruppe != 0) {
        a.hausBar = true;
        a.alleObjekte = true;
        a.kontenBar = false;
        if (t->seite == Listenkatalog::SeiteEURQM || t->seite == Listenkatalog::SeitePxT)
            a.alleObjekte = false;
        if (t->geladen) {
            a.optionenSeite = 4;
            a.zeitraumBar = true;
        }
        return a;
    }

    a.buchungsKnoepfe = true;
    a.zeitraumBar = true;
    const QString kontoWaehlen = QStringLiteral("Konto auswählen");
    const QString bereichWaehlen = QStringLiteral("Kontenbereich auswählen");
    switch (typ) {
    case 0:
        a.saldoSeite = 0;
        a.summeSaldoText = QStringLiteral("Neuer Saldo:");
        a.optionenOben = true;
        a.bank = true;
        a.kontenBarCaption = QStringLiteral("Bankkonto auswählen");
        break;
    case 1:
    case 7:
        a.summeSaldoText = QStringLiteral("Neuer Kontostand:");
        a.optionenSeite = typ == 1 ? 0 : 1;
        a.saldoSeite = typ == 1 ? 0 : 1;
        a.optionenOben = true;
        a.hausBar = true;
        a.kontoVon = true;
        a.alleObjekteNurLieferant = true;
        a.kontenBarCaption = kontoWaehlen;
        if (typ == 1) {
            a.klasse = true;
            a.fuellung = Kontenfuellung::Combo;
        } else {
            a.fuellung = Kontenfuellung::Liste;
            a.kontenArt = 2;
            a.kontenHaus = k.hausNr;
        }
        break;
    case 2:
    case 3:
        a.saldoSeite = 2;
        a.optionenSeite = 0;
        a.optionenOben = true;
        a.hausBar = true;
        a.ansicht = true;
        a.ansichtEintraege = {QStringLiteral("Einfache Buchführung"), QStringLiteral("Doppelte Buchführung")};
        a.klasse = a.kontoVon = a.kontoBis = true;
        a.kontenBarCaption = bereichWaehlen;
        a.fuellung = Kontenfuellung::Combo;
        a.bisGleichVon = k.kontoNr > 0 && k.kontoVorgegeben;
        a.vonErster = !a.bisGleichVon;
        break;
    case 4:
        a.kontenBar = false;
        a.hausBar = true;
        break;
    case 5: {
        a.saldoSeite = 3;
        a.buchungsKnoepfe = false;
        a.optionenSeite = 2;
        a.optionenOben = true;
        a.hausBar = a.alleObjekte = a.ansicht = a.kontoVon = a.kontoBis = true;
        a.ansichtEintraege = {QStringLiteral("Forderungen"), QStringLiteral("Verbindlichkeiten")};
        a.ansichtIndex = opAnsicht(k.kontoNr, k.opAnsichtIndex);
        a.kontenBarCaption = bereichWaehlen;
        a.fuellung = Kontenfuellung::Liste;
        // The creditors are shared by all houses.
        a.kontenArt = a.ansichtIndex == 1 ? 9 : 2;
        a.kontenHaus = a.ansichtIndex == 1 ? 0 : k.hausNr;
        a.bisGleichVon = k.kontoNr > 0 && k.kontoVorgegeben;
        a.vonErster = !a.bisGleichVon;
        break;
    }
    case 6:
        a.saldoSeite = 0;
        a.buchungsKnoepfe = false;
        a.optionenSeite = 3;
        a.optionenOben = true;
        a.kontenBar = false;
        a.zeitraumBar = false;
        a.hausBar = a.alleObjekte = true;
        break;
    case 8:
        a.klasseDrittletzte = true;
        a.hausBar = a.kontoVon = true;
        a.zeitraumBar = false;
        a.kontenBarCaption = kontoWaehlen;
        a.fuellung = Kontenfuellung::Combo;
        break;
    case 9:
    case 10:
        a.hausBar = true;
        a.kontenBar = false;
        break;
    case 11:
        a.klasseDrittletzte = true;
        a.hausBar = a.kontoVon = true;
        a.kontenBarCaption = kontoWaehlen;
        a.bewEigIndex = k.hausArt == 2 ? (k.kontoNr > 199999 ? 1 : 0) : (k.hausArt == 1 ? 1 : 0);
        a.fuellung = Kontenfuellung::Liste;
        a.kontenArt = a.bewEigIndex == 1 ? 1 : 0;
        a.kontenHaus = k.hausNr;
        break;
    default:
        break;
    }
    return a;
}

int Listenwahl::opAnsicht(int kontoNr, int bisher)
{
    if (kontoNr == 0 || kontoNr == -2)
        return bisher;
    if (kontoNr > 100000 || kontoNr == -1)
        return 0;
    return 1;
}

bool Listenwahl::gruppeErlaubt(int gruppe, int hausArt)
{
    return !((gruppe == 1 && hausArt == 1) || (gruppe == 2 && hausArt == 0));
}

QString Listenwahl::gruppeAbgelehntText(int gruppe)
{
    return gruppe == 1 ? QStringLiteral("Das aktuelle Haus ist ein WEG-Haus. Wechsel auf Bewohner nicht möglich.")
                       : QStringLiteral("Das aktuelle Haus ist ein Mietshaus. Wechsel auf Eigentümer nicht möglich.");
}

void Listenwahl::hausartAnpassen(int& gruppe, int& typ, int hausArt)
{
    const bool geburtstageBew = gruppe == 1 && typ == 12;
    const bool geburtstageEig = gruppe == 2 && typ == 9;
    if (gruppe == 1 && hausArt == 1) {
        gruppe = 2;
        if (typ > 8)
            typ = 0;
    } else if (gruppe == 2 && hausArt == 0) {
        gruppe = 1;
    }
    if (geburtstageBew && hausArt == 1) {
        gruppe = 2;
        typ = 9;
    } else if (geburtstageEig && hausArt == 0) {
        gruppe = 1;
        typ = 12;
    }
}

int Listenwahl::kontoAusEintrag(const QString& eintrag, int zeichen)
{
    const QString ziffern = TVars::KNRStrToDigits(eintrag.left(zeichen));
    bool ok = false;
    const int knr = ziffern.toInt(&ok);
    // Only digits make an account: other characters that survive the
    // conversion mean the entry holds no account number.
    if (!ok || ziffern.isEmpty() || knr < 0)
        return -1;
    for (QChar c : ziffern)
        if (!c.isDigit())
            return -1;
    return knr;
}

int Listenwahl::findKontoEntry(const QStringList& eintraege, const QString& nummerText)
{
    const QString nr = nummerText.trimmed().rightJustified(5, u'0');
    for (int i = 0; i < eintraege.size(); ++i)
        if (eintraege[i].startsWith(nr))
            return i;
    return -1;
}

int Listenwahl::hausAusEintrag(const QString& eintrag)
{
    bool ok = false;
    const int onr = eintrag.left(3).toInt(&ok);
    return ok ? onr : -1;
}

bool Listenwahl::saldoAltAuswerten(bool ganzerZeitraum, bool saldoAltAus, bool negZeitraumSichtbar, bool negZeitraumAn)
{
    if ((ganzerZeitraum || saldoAltAus) && !(negZeitraumSichtbar && negZeitraumAn))
        return false;
    return true;
}

QString Listenwahl::betragText(double betrag, const QString& geldsymbol)
{
    return formatFloat(QStringLiteral("#,##0.00 "), betrag) + geldsymbol;
}

QString Listenwahl::saldoAltText(double saldo, bool mitSeite, const QString& geldsymbol)
{
    if (!mitSeite)
        return betragText(saldo, geldsymbol);
    return betragText(std::abs(saldo), geldsymbol) + (saldo >= 0 ? QStringLiteral(" H") : QStringLiteral(" S"));
}

QString Listenwahl::schluesselEintrag(const TUmlageschluessel& key)
{
    return (key.Nr < 10 ? QStringLiteral(" ") : QString()) + QString::number(key.Nr) + QStringLiteral(" - ") + key.Bezeichnung
        + QStringLiteral(" (") + key.Einheit + QStringLiteral(") ") + (key.Nr <= 49 ? QStringLiteral("Bew.") : QStringLiteral("Eig."));
}

int Listenwahl::schluesselArt(const std::array<TUmlageschluessel, 100>& keys, int nr)
{
    for (size_t i = 1; i < keys.size(); ++i)
        if (keys[i].Nr == nr)
            return keys[i].Art;
    return 0;
}

int Listenwahl::schluesselAusEintrag(const QString& eintrag)
{
    const QString zwei = eintrag.left(2);
    return (zwei.startsWith(u' ') ? zwei.mid(1, 1) : zwei).toInt();
}

QStringList Listenwahl::schluesselEintraege(int gruppe, int typ, const std::array<TUmlageschluessel, 100>& keys,
                                            std::vector<int>* nummern)
{
    QStringList r;
    if (nummern)
        nummern->clear();
    const bool bew = gruppe == 1;
    const int von = bew ? 1 : 50;
    const int bis = bew ? 49 : 99;
    const bool unterschriften = (gruppe == 1 && typ == 1) || (gruppe == 2 && typ == 0);
    const bool festbetraege = (gruppe == 1 && typ == 10) || (gruppe == 2 && typ == 8);
    if (unterschriften) {
        r << QStringLiteral("Keine Anteile ausweisen");
        if (nummern)
            nummern->push_back(0);
    }
    // The table holds the house's key rows in order; a row's number is its own.
    for (size_t i = 1; i < keys.size(); ++i) {
        const TUmlageschluessel& key = keys[i];
        const int nr = key.Nr;
        if (nr < von || nr > bis)
            continue;
        if (festbetraege) {
            // The person-count keys and the meter keys have no fixed amounts or shares.
            if (nr == 2 || nr == 48 || nr == 49 || nr == 51 || nr == 98 || nr == 99 || key.Art == 4)
                continue;
        }
        r << schluesselEintrag(key);
        if (nummern)
            nummern->push_back(nr);
    }
    return r;
}

QStringList Listenwahl::pxtZeitraeume(int gruppe, const QDate& bkVon, const QDate& bkBis, const QDate& hkVon, const QDate& hkBis)
{
    auto d = [](const QDate& x) { return x.toString(QStringLiteral("dd.MM.yyyy")); };
    if (gruppe == 1)
        return {QStringLiteral("Betriebskostenabrechnung ") + d(bkVon) + QStringLiteral(" bis ") + d(bkBis),
                QStringLiteral("Heizkostenabrechnung ") + d(hkVon) + QStringLiteral(" bis ") + d(hkBis)};
    return {QStringLiteral("Hausgeldabrechnung ") + d(bkVon) + QStringLiteral(" bis ") + d(bkBis)};
}

QStringList Listenwahl::pxtSchluessel(int gruppe, const std::array<TUmlageschluessel, 100>& keys)
{
    QStringList r;
    const int von = gruppe == 1 ? 1 : 50;
    const int bis = gruppe == 1 ? 49 : 99;
    for (size_t i = 1; i < keys.size(); ++i)
        if (keys[i].Nr >= von && keys[i].Nr <= bis && keys[i].Art == 2)
            r << QString::number(keys[i].Nr).rightJustified(2, u'0') + QStringLiteral(" - ") + keys[i].Bezeichnung;
    return r;
}

QStringList Listenwahl::jahre(int jahr)
{
    QStringList r;
    for (int j = jahr - 20; j <= jahr + 20; ++j)
        r << QString::number(j);
    return r;
}

QStringList Listenwahl::monate()
{
    return {QStringLiteral("Januar"), QStringLiteral("Februar"), QStringLiteral("März"), QStringLiteral("April"),
            QStringLiteral("Mai"), QStringLiteral("Juni"), QStringLiteral("Juli"), QStringLiteral("August"),
            QStringLiteral("September"), QStringLiteral("Oktober"), QStringLiteral("November"), QStringLiteral("Dezember")};
}

}
