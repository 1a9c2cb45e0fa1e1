#include "accounting/BuchenRegeln.h"
#include "core/DisplayFormat.h"
#include "core/TVarsRoutines.h"

#include <QRegularExpression>
#include <cmath>

namespace domv::BuchenRegeln {

namespace {

bool zwischen(int k, int von, int bis)
{
    return k >= von && k <= bis;
}

bool debitorKlasse(int k)
{
    return zwischen(k, 60, 64);
}

// 99990 counts as an income or expense only where it is the transit account.
bool transitKonto(int klasse, int knr)
{
    return knr == 99990 && klasse == 30;
}

const QString kBestandskonto = QStringLiteral("Bitte wählen Sie ein Bestandskonto aus.");
const QString kSplitKostenkonto = QStringLiteral("Sie buchen einen OP als Split. Bitte wählen Sie ein Kostenkonto aus.");
const QString kEinnahmekonto = QStringLiteral("Bitte wählen Sie ein Einnahmekonto aus.");
const QString kAusgabekonto = QStringLiteral("Bitte wählen Sie ein Ausgabekonto aus.");
const QString kEinnahmeOderPerson = QStringLiteral("Bitte wählen Sie ein Einnahmekonto oder Bewohner/Eigentümer aus.");
const QString kAusgabeOderLieferant = QStringLiteral("Bitte wählen Sie ein Ausgabekonto oder Lieferant (Kreditor) aus.");
const QString kSplitBewohnerVZ =
    QStringLiteral("Sie buchen eine Sollstellung (OP) als Split. Bitte wählen Sie eine Bewohner-VZ aus.");

}

// ---- Account numbers ----

QString KontoNrText(int knr)
{
    QString s = QString::number(knr);
    if (knr < 100000)
        return s;
    s[0] = knr > 199999 ? u'E' : u'B';
    s.insert(4, u'.');
    s.insert(1, u'.');
    return s;
}

QString KontoZumBearbeiten(const QString& text)
{
    const QString s = TVarsRoutines::KNRStrToDigits(text);
    int i = 0;
    while (i < s.size() && s[i] == u'0')
        ++i;
    return s.mid(i);
}

std::optional<int> KontoNrLesen(const QString& text)
{
    QString s = text.trimmed();
    if (s.isEmpty())
        return std::nullopt;
    if (s[0] == u'B' || s[0] == u'b')
        s[0] = u'1';
    else if (s[0] == u'E' || s[0] == u'e')
        s[0] = u'2';
    s = TVarsRoutines::KNRStrToDigits(TVarsRoutines::BlanksToZero(s));
    bool ok = false;
    const int nr = s.toInt(&ok);
    if (!ok)
        return std::nullopt;
    return nr;
}

// ---- Taking over a typed account ----

bool SeiteAbgelehnt(const QString& kbew, int objektArt)
{
    return (kbew == QLatin1String("J") && objektArt == 1) || (kbew == QLatin1String("N") && objektArt == 0);
}

std::optional<bool> EinnahmeAusSollKlasse(int klasse)
{
    if (klasse == 1 || klasse == 71)
        return false;
    if (klasse == 19 || debitorKlasse(klasse))
        return true;
    return std::nullopt;
}

bool HDRelevant(const Kontodaten& k)
{
    return k.BFREI1 == QLatin1String("J") || k.BHEIZ == QLatin1String("J") || k.IHEIZK > 0;
}

std::optional<QString> SollKlassePruefen(const BuchenZustand& z, int klasse, int knr)
{
    auto wenn = [](bool ok, const QString& meldung) -> std::optional<QString> {
        if (ok)
            return std::nullopt;
        return meldung;
    };
    const bool einnahme = klasse == 19 || debitorKlasse(klasse);
    const bool transit = transitKonto(klasse, knr);
    if (z.OnlineModus && z.DoppeltSeite)
        return wenn(klasse == 20 || klasse == 24 || klasse == 27, kBestandskonto);
    if (z.Ansicht == 1) {
        if (z.Split && z.KlasseHaben == 71)
            return wenn(klasse == 1, kSplitKostenkonto);
        return std::nullopt;
    }
    if (z.Split)
        return z.Einnahme ? wenn(einnahme, kEinnahmekonto) : wenn(klasse == 1 || klasse == 71, kAusgabekonto);
    if (z.Einnahme)
        return wenn(einnahme || klasse == 24 || transit, kEinnahmeOderPerson);
    if (!z.OnlineModus)
        return wenn(klasse == 1 || klasse == 24 || klasse == 71 || transit, kAusgabeOderLieferant);
    return wenn(klasse == 1 || klasse == 24 || transit, kAusgabekonto);
}

namespace {

// The steps both fields share: an empty field clears its side, the number is
// read, the account of the house found and its side checked. `ende` is set when
// the take-over ends there.
struct Gelesen {
    std::optional<Uebernahme> ende;
    Kontodaten konto;
};
Gelesen kontoLesen(BuchenZustand& z, const QString& text, const KontoLesen& lesen, int leerArt, int& nummer)
{
    if (text.trimmed().isEmpty()) {
        KontoLeeren(z, leerArt);
        return {Uebernahme{}, {}};
    }
    const std::optional<int> nr = KontoNrLesen(text);
    if (!nr)
        return {Uebernahme{Ergebnis::Auswahl, {}, std::nullopt}, {}};
    nummer = *nr;
    const std::optional<Kontodaten> k = lesen(z.AktHausNr, *nr);
    if (!k || SeiteAbgelehnt(k->KBEW, z.ObjektArt))
        return {Uebernahme{Ergebnis::Auswahl, {}, k}, {}};
    return {std::nullopt, *k};
}

}

Uebernahme SollKontoUebernehmen(BuchenZustand& z, const QString& text, const KontoLesen& lesen)
{
    const Gelesen g = kontoLesen(z, text, lesen, 4, z.KontoSoll);
    if (g.ende)
        return *g.ende;
    const Kontodaten& k = g.konto;
    z.KlasseSoll = k.KKLASSE;
    if (z.Ansicht == 0)
        if (const std::optional<bool> einnahme = EinnahmeAusSollKlasse(k.KKLASSE))
            z.Einnahme = *einnahme;
    z.HDRelevant = HDRelevant(k);
    z.RLPosSoll = k.RLPOS.has_value();
    z.RLPos = k.RLPOS.value_or(-1);
    if (const std::optional<QString> ablehnung = SollKlassePruefen(z, k.KKLASSE, k.KNR))
        return {Ergebnis::Auswahl, *ablehnung, k};
    z.BankNrSoll = k.KKLASSE == 20 ? k.BANKNR : -1;
    if (k.KKLASSE == 1)
        z.KontoMieterseite = k.KBEW == QLatin1String("J");
    return {Ergebnis::Uebernommen, {}, k};
}

Uebernahme HabenKontoUebernehmen(BuchenZustand& z, const QString& text, const KontoLesen& lesen)
{
    const Gelesen g = kontoLesen(z, text, lesen, 5, z.KontoHaben);
    if (g.ende)
        return *g.ende;
    const Kontodaten& k = g.konto;
    const int klasse = k.KKLASSE;
    z.KlasseHaben = klasse;
    // An expense or income account on the debit side keeps its own relevance.
    if ((z.KlasseSoll != 1 && z.KlasseSoll != 19) || !z.HDRelevant)
        z.HDRelevant = HDRelevant(k);
    z.RLPosHaben = k.RLPOS.has_value();
    z.RLPos = k.RLPOS.value_or(-1);
    if (z.Split && debitorKlasse(z.KlasseSoll) && !zwischen(klasse, 10, 12))
        return {Ergebnis::Auswahl, kSplitBewohnerVZ, k};
    z.BankNrHaben = klasse == 20 ? k.BANKNR : -1;
    z.Einnahme = !(klasse == 1 || klasse == 71);
    if (zwischen(klasse, 10, 19))
        z.KontoMieterseite = k.KBEW == QLatin1String("J");
    return {Ergebnis::Uebernommen, {}, k};
}

void BankSeiteSetzen(BuchenZustand& z, int bankNrItem)
{
    const bool ausgabe = !z.Einnahme;
    const int ks = z.KlasseSoll;
    if (ks == 1 || ks == 71 || (ks == 24 && ausgabe) || (ks == 30 && z.KontoSoll == 99990 && ausgabe)) {
        z.KlasseHaben = 20;
        z.KontoHaben = z.BankKontoNr;
        z.BankNrHaben = bankNrItem;
        z.BankNrSoll = -1;
        return;
    }
    z.KontoHaben = z.KontoSoll;
    z.KlasseHaben = z.KlasseSoll;
    z.BankNrHaben = -1;
    z.KlasseSoll = 20;
    z.KontoSoll = z.BankKontoNr;
    z.BankNrSoll = bankNrItem;
}

int AuswahlartAusKlasse(int klasse)
{
    if (zwischen(klasse, 10, 12))
        return 10;
    switch (klasse) {
    case 1: return 1;
    case 13: return 20;
    case 15: return 11;
    case 18: return 21;
    case 19: return 3;
    case 20: return 12;
    case 22: return 22;
    case 24: return 23;
    case 27: return 15;
    case 30: return 30;
    case 60: return 7;
    case 62: return 8;
    case 64: return 19;
    case 71: return 14;
    default: return 0;
    }
}

int Auswahlart(const BuchenZustand& z, bool sollSeite, int letzteArt)
{
    if (z.Ansicht == 1) {
        if (z.Aenderungsmodus)
            return AuswahlartAusKlasse(sollSeite ? z.KlasseSoll : z.KlasseHaben);
        if (z.Split) {
            if (z.SplitSeite >= 0)
                return 28;
            if (z.SollFeldFrei)
                return 1;
            return z.KlasseSoll == 60 ? 10 : 4;
        }
        if (z.OnlineModus && z.DoppeltSeite)
            return 28;
        return 0;
    }
    if (!z.Einnahme) {
        if (z.Aenderungsmodus)
            return z.KlasseSoll == 1 ? 1 : 14;
        if (z.Split)
            return 1;
        if (z.OnlineModus)
            return 25;
        return z.OhneLieferanten ? 25 : 24;
    }
    if (z.Aenderungsmodus) {
        switch (z.KlasseHaben) {
        case 19: return 3;
        case 60: return 7;
        case 62: return 8;
        case 64: return 19;
        default: return letzteArt;
        }
    }
    return z.Split ? 26 : 27;
}

Kontensicht KontenSicht(const BuchenZustand& z)
{
    Kontensicht s;
    const int ks = z.KlasseSoll;
    const int kh = z.KlasseHaben;
    if (z.Ansicht == 1) {
        auto bestand = [](int k) { return k == 20 || k == 24 || k == 27; };
        auto bankOderKaution = [](int k) { return k == 20 || k == 24; };
        s.splitSichtbar = (ks == 1 && kh == 71) || (debitorKlasse(ks) && zwischen(kh, 10, 19))
            || (bestand(ks) && bestand(kh) && !z.Aenderungsmodus);
        const bool ohneUst = (debitorKlasse(ks) && zwischen(kh, 20, 24)) || (debitorKlasse(kh) && zwischen(ks, 20, 24))
            || (ks > 70 && zwischen(kh, 20, 24)) || (kh > 70 && zwischen(ks, 20, 24))
            || (bankOderKaution(ks) && bankOderKaution(kh)) || ks == 27 || kh == 27;
        s.ustSichtbar = !ohneUst;
        if (ks == 1)
            s.ustText = QStringLiteral("Vorsteuer");
        else if (zwischen(ks, 10, 19))
            s.ustText = QStringLiteral("Umsatzsteuer");
    } else {
        s.splitSichtbar = ks == 1 && !z.Aenderungsmodus && !z.RLPosSoll && !z.RLPosHaben;
        if (ks == 20) {
            s.ustSichtbar = kh == 19;
            s.ustText = QStringLiteral("Umsatzsteuer");
        } else {
            s.ustSichtbar = ks == 1;
            s.ustText = QStringLiteral("Vorsteuer");
        }
    }
    const bool split = z.Split && s.splitSichtbar;
    s.nichtUmlegenSichtbar = z.ObjektArt == 0 && (ks == 1 || kh == 1) && !split;
    return s;
}

bool HDFreigabe(const BuchenZustand& z)
{
    return z.HDRelevant && (z.KlasseSoll == 1 || z.KlasseHaben == 1);
}

void KontoLeeren(BuchenZustand& z, int art)
{
    if (art == 1 || art == 4 || art == 3) {
        z.KontoSoll = BuchenZustand::kKeinKonto;
        z.KlasseSoll = BuchenZustand::kKeineKlasse;
        z.BankNrSoll = -1;
        z.RLPosSoll = false;
    }
    if (art == 2 || art == 5 || art == 3) {
        z.KontoHaben = BuchenZustand::kKeinKonto;
        z.KlasseHaben = BuchenZustand::kKeineKlasse;
        z.BankNrHaben = -1;
        z.RLPosHaben = false;
    }
    if (!z.RLPosSoll && !z.RLPosHaben)
        z.RLPos = -1;
    z.Buchungsart = 1;
}

void KontenTauschen(BuchenZustand& z)
{
    std::swap(z.KontoSoll, z.KontoHaben);
    std::swap(z.KlasseSoll, z.KlasseHaben);
    std::swap(z.BankNrSoll, z.BankNrHaben);
}

// ---- Texts and VAT ----

QStringList Textliste(const QStringList& kontoTexte, bool mitAllgemeinen, bool einnahme, const QStringList& einnahmeTexte,
                      const QStringList& ausgabeTexte)
{
    QStringList liste;
    for (const QString& t : kontoTexte)
        if (!t.trimmed().isEmpty())
            liste << t;
    if (mitAllgemeinen)
        liste << (einnahme ? einnahmeTexte : ausgabeTexte);
    return liste;
}

double SlotSatz(int slot, const std::array<double, 9>& saetze)
{
    if (slot < 1 || slot > 8)
        return 0.0;
    return saetze[size_t(slot)] * 100.0;
}

int MwstItem(double prozent, const std::array<double, 9>& saetze)
{
    for (int slot = 1; slot <= 8; ++slot)
        if (std::abs(SlotSatz(slot, saetze) - prozent) <= 0.0001)
            return slot - 1;
    return -1;
}

QString SatzText(double prozent)
{
    return formatFloat(QStringLiteral("0.00"), prozent);
}

double SatzAusText(const QString& text)
{
    QString t = text.trimmed();
    t.remove(u'%');
    t.replace(u',', u'.');
    return t.toDouble();
}

double MwstAnteil(double betrag, double prozent)
{
    return betrag - betrag / (1.0 + prozent / 100.0);
}

std::optional<QString> MwstBetragText(double betrag, std::optional<double> prozent, int land, const QString& geldsymbol)
{
    if (!prozent)
        return QStringLiteral(" 0.00 ") + geldsymbol;
    if (betrag == 0.0)
        return std::nullopt;
    const QString maske = land == 1 || land == 2 ? QStringLiteral(",0.00 €") : QStringLiteral(",0.00 ") + geldsymbol;
    return u' ' + formatFloat(maske, MwstAnteil(betrag, *prozent));
}

// ---- Balances, counters and dates ----

QString SaldoText(double betrag, const QString& geldsymbol)
{
    return formatFloat(QStringLiteral("#,##0.00 "), betrag) + geldsymbol;
}

bool IstRot(const QString& text)
{
    return text.startsWith(u'-');
}

int Schritt(int wert, bool auf)
{
    const int r = wert + (auf ? 1 : -1);
    return r == 0 ? 1 : r;
}

bool KAuszugSichtbar(int bankArt, bool aktiv)
{
    return bankArt == 0 && aktiv;
}

QDate DatumLesen(const QString& text)
{
    QString t = text;
    t.remove(u' ');
    t.remove(u'_');
    static const QRegularExpression form(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{2}|\\d{4})$"));
    const QRegularExpressionMatch m = form.match(t);
    if (!m.hasMatch())
        return {};
    int jahr = m.captured(3).toInt();
    if (m.captured(3).size() == 2)
        jahr += jahr < 50 ? 2000 : 1900;
    return QDate(jahr, m.captured(2).toInt(), m.captured(1).toInt());
}

Datumspruefung ZahlungsdatumPruefen(const QString& text, QDate* datum)
{
    const QDate d = DatumLesen(text);
    if (!d.isValid())
        return Datumspruefung::KeinDatum;
    if (d < QDate(1882, 1, 2) || d > QDate(2100, 1, 2))
        return Datumspruefung::Ausserhalb;
    if (datum)
        *datum = d;
    return Datumspruefung::Gueltig;
}

QString ZahlungsdatumMeldung(Datumspruefung p, const QString& text)
{
    switch (p) {
    case Datumspruefung::Ausserhalb:
        return QStringLiteral("Das Datum ") + text + QStringLiteral(" ist kein gültiges Datum. Bitte ein gültiges Datum eingeben.");
    case Datumspruefung::KeinDatum:
        return QStringLiteral("Bitte ein gültiges Datum eingeben.");
    case Datumspruefung::Gueltig:
        break;
    }
    return {};
}

bool SuchdatumGueltig(const QString& text)
{
    QString ziffern = text;
    ziffern.remove(QRegularExpression(QStringLiteral("[ ._]")));
    return ziffern.isEmpty() || DatumLesen(text).isValid();
}

QStringList Zeitraeume(const QStringList& zeitraumListe)
{
    QStringList l = zeitraumListe;
    if (l.size() > 7)
        l.removeAt(7);
    return l;
}

// ---- House and bank ----

QString HausNichtWaehlbar(int hausNr, const QList<int>& haeuser, int ansicht)
{
    QStringList nummern;
    for (int h : haeuser)
        nummern << QString::number(h);
    const QString liste = nummern.join(QStringLiteral(", "));
    const QString haus = QStringLiteral("Haus ") + QString::number(hausNr);
    if (ansicht == 1)
        return haus + QStringLiteral(" kann nicht ausgewählt werden, da kein gemeinsames Bankkonto für die spätere Zahlung vorhanden. ")
            + u'\r' + QStringLiteral("Folgenden Häuser können ausgewählt werden: ") + liste;
    return haus + QStringLiteral(" kann nicht ausgewählt werden, da dieses Haus nicht der ausgewählten Bank zugeordnet ist.")
        + u'\r' + QStringLiteral("Folgende Häuser können ausgewählt werden: ") + liste;
}

int BankItem(const std::vector<int>& liste, int banknr)
{
    for (size_t i = 0; i < liste.size(); ++i)
        if (liste[i] == banknr)
            return int(i);
    return -1;
}

// ---- Transfer order ----

Empfaenger AuftragEmpfaenger(const BuchenZustand& z)
{
    if (!zwischen(z.KlasseSoll, 60, 62))
        return {2, z.AktHausNr, z.KontoHaben};
    return {z.KontoSoll > 199999 ? 1 : 3, z.AktHausNr, z.KontoSoll};
}

QVariantMap AuftragWerte(int onr, int knr, double betrag, const QString& text, int bnr)
{
    QVariantMap w{{QStringLiteral("ONR"), onr},
                  {QStringLiteral("KNR"), knr},
                  {QStringLiteral("BETRAG"), std::abs(betrag)},
                  {QStringLiteral("VZWECK1"), text.left(27)},
                  {QStringLiteral("OP"), bnr}};
    if (text.size() > 27)
        w.insert(QStringLiteral("VZWECK2"), text.mid(27));
    return w;
}

}
