#include "receivables/Mahnbriefe.h"
#include "accounting/Buchungsroutinen.h"
#include "core/IniFile.h"
#include "core/Money.h"
#include "core/TVars.h"
#include "core/db/Dataset.h"
#include "core/db/UnitOfWork.h"

#include <algorithm>
#include <map>
#include <set>

namespace domv::Mahnbriefe {

QString trennlinie()
{
    return QString(kZeilenbreite, QChar(0x00AF));
}

QString TextAuffuellen(const QString& text, int breite, bool links)
{
    const QString t = text.trimmed();
    const QString gefuellt = links ? t.rightJustified(breite, u' ') : t.leftJustified(breite, u' ');
    return gefuellt.left(breite);
}

QString textOhneName(const QString& text, const QString& knrstr)
{
    const QString name = knrstr.mid(9).trimmed();
    QString t = text;
    if (!name.isEmpty())
        t.remove(name, Qt::CaseInsensitive);
    return t.trimmed();
}

namespace {
QString betragFeld(double betrag, const QString& geldsymbol)
{
    return TextAuffuellen(Mahnliste::betragText(betrag, geldsymbol), 14, true);
}
}

QString OPZeile(const Mahnliste::Posten& p, int stufe, const QString& geldsymbol)
{
    return p.datum.toString(QStringLiteral("dd.MM.yy")) + u' ' + TextAuffuellen(textOhneName(p.text, p.knrstr), 43)
        + QStringLiteral("    ") + QString::number(stufe) + QStringLiteral("    ") + betragFeld(p.betrag, geldsymbol);
}

QString GebuehrZeile(const QDate& heute, double gebuehr, const QString& geldsymbol)
{
    return heute.toString(QStringLiteral("dd.MM.yy")) + u' ' + TextAuffuellen(QStringLiteral("Mahngebühr"), 43)
        + QString(9, u' ') + betragFeld(gebuehr, geldsymbol);
}

int stufeVon(const Mahnliste::Posten& p)
{
    return p.stufe.isNull() ? 1 : p.stufe.toInt();
}

bool zaehlt(const Mahnliste::Posten& p)
{
    return p.sperre != QLatin1String("J") && stufeVon(p) < 4;
}

std::vector<Empfaenger> empfaengerBilden(const std::vector<Mahnliste::Posten>& liste, double mahnenAb,
                                         const Gebuehren& gebuehren, const QDate& heute, const QString& geldsymbol)
{
    std::vector<Empfaenger> out;
    size_t i = 0;
    while (i < liste.size()) {
        // The rows of one account follow each other.
        const int onr = liste[i].onr;
        const int knr = liste[i].knr;
        Empfaenger e{onr, knr, liste[i].knrstr, 0.0, {}, 0};
        QStringList zeilen;
        for (; i < liste.size() && liste[i].onr == onr && liste[i].knr == knr; ++i) {
            const Mahnliste::Posten& p = liste[i];
            if (!zaehlt(p))
                continue;
            const int stufe = stufeVon(p);
            zeilen << OPZeile(p, stufe, geldsymbol);
            e.betrag += p.betrag;
            e.maxStufe = std::max(e.maxStufe, stufe);
        }
        e.betrag = Money::Round2(e.betrag);
        if (zeilen.isEmpty() || e.betrag <= mahnenAb)
            continue;
        const QString trenner = trennlinie();
        zeilen.prepend(trenner);
        zeilen.prepend(kKopf);
        const double gebuehr = gebuehren.fuer(e.maxStufe);
        if (gebuehr > 0)
            zeilen << GebuehrZeile(heute, gebuehr, geldsymbol);
        zeilen << trenner;
        e.opliste = zeilen.join(QStringLiteral("\r\n"));
        out.push_back(std::move(e));
    }
    return out;
}

void tabelleFuellen(Dataset& tabelle, const std::vector<Empfaenger>& empfaenger)
{
    tabelle.close();
    tabelle.defineFields({QStringLiteral("ONR"), QStringLiteral("KNR"), QStringLiteral("BETRAG"), QStringLiteral("OPLISTE"),
                          QStringLiteral("MAXMAHNSTUFE"), QStringLiteral("KNRSTR")});
    tabelle.open();
    for (const Empfaenger& e : empfaenger) {
        tabelle.append();
        tabelle.setValue(QStringLiteral("ONR"), e.onr);
        tabelle.setValue(QStringLiteral("KNR"), e.knr);
        tabelle.setValue(QStringLiteral("BETRAG"), e.betrag);
        tabelle.setValue(QStringLiteral("OPLISTE"), e.opliste);
        tabelle.setValue(QStringLiteral("MAXMAHNSTUFE"), e.maxStufe);
        tabelle.setValue(QStringLiteral("KNRSTR"), e.knrstr);
        tabelle.post();
    }
    if (!tabelle.isEmpty())
        tabelle.first();
}

std::vector<Empfaenger> ausTabelle(const Dataset& tabelle)
{
    std::vector<Empfaenger> out;
    if (!tabelle.isOpen())
        return out;
    for (int r = 0; r < tabelle.recordCount(); ++r) {
        Empfaenger e;
        e.onr = tabelle.value(r, QStringLiteral("ONR")).toInt();
        e.knr = tabelle.value(r, QStringLiteral("KNR")).toInt();
        e.betrag = tabelle.value(r, QStringLiteral("BETRAG")).toDouble();
        e.opliste = tabelle.value(r, QStringLiteral("OPLISTE")).toString();
        e.maxStufe = tabelle.value(r, QStringLiteral("MAXMAHNSTUFE")).toInt();
        if (tabelle.hasField(QStringLiteral("KNRSTR")))
            e.knrstr = tabelle.value(r, QStringLiteral("KNRSTR")).toString();
        out.push_back(std::move(e));
    }
    return out;
}

Briefkontext briefkontext(int onr, int knr)
{
    bool frueher = false;
    int enr = 0;
    TVars::SplitPersonKNR(knr, frueher, enr);
    Briefkontext k;
    k.onr = onr;
    k.enr = std::max(0, enr);
    if (knr > 199999) {
        k.empfaengerArt = 2;
        k.eigKnr = knr;
        k.bewKnr = 100000 + k.enr * 100;
    } else {
        k.empfaengerArt = 1;
        k.bewKnr = knr;
        k.eigKnr = 200000 + k.enr * 100;
    }
    return k;
}

int startEmpfaenger(const std::vector<Empfaenger>& empfaenger, int onr, int knr)
{
    for (size_t i = 0; i < empfaenger.size(); ++i)
        if (empfaenger[i].onr == onr && empfaenger[i].knr == knr)
            return int(i);
    return empfaenger.empty() ? -1 : 0;
}

// ---- Fees -----------------------------------------------------------------------

namespace {
const QString kMahnGeb = QStringLiteral("MahnGeb");
}

GebuehrenWahl GebuehrenWahl::laden(const IniFile& ini)
{
    GebuehrenWahl w;
    w.keine = ini.readBool(kMahnGeb, QStringLiteral("Keine"), true);
    w.sollstellen = ini.readBool(kMahnGeb, QStringLiteral("SOLL"), true);
    w.festbetrag = ini.readBool(kMahnGeb, QStringLiteral("FESTB"), true);
    w.datum = QDate::currentDate();
    return w;
}

void GebuehrenWahl::speichern(IniFile& ini) const
{
    ini.writeBool(kMahnGeb, QStringLiteral("Keine"), keine);
    ini.writeBool(kMahnGeb, QStringLiteral("SOLL"), sollstellen);
    ini.writeBool(kMahnGeb, QStringLiteral("FESTB"), festbetrag);
}

bool umlagefaehig(const IniFile& ini, bool eigentuemer)
{
    return !ini.readBool(QStringLiteral("RLMAHNGEBUEHR"),
                         eigentuemer ? QStringLiteral("NICHTEIGUMLAGE") : QStringLiteral("NICHTBEWUMLAGE"), false);
}

QString fehlendesGebuehrenkontoText(int onr)
{
    // The text keeps its one unpaired quotation mark before " zuordnen.".
    return QStringLiteral("Sie haben \"Bewohner/Eigentümer mit der Mahngebühr als Festbetrag belasten\" angeklickt. "
                          "Sie müssen zuerst dem Objekt ")
        + QString::number(onr)
        + QStringLiteral(" ein Konto für Mahngebühren unter Register Verwaltung -> Gruppe Haus -> Schalter Konten -> "
                         "Spezielle Konten zuordnen\" zuordnen.");
}

namespace {
struct GebuehrKonto {
    int knr = -1;
    int schluessel = -1;
};

// The fee account of a side of a house with its first allocation key.
GebuehrKonto gebuehrKonto(Database& db, int onr, bool eigentuemer)
{
    GebuehrKonto k;
    const QVariant knr = db.scalar(eigentuemer ? QStringLiteral("select EKTOMAHN from OBJEKTE where ONR=:ONR")
                                               : QStringLiteral("select BKTOMAHN from OBJEKTE where ONR=:ONR"),
                                   {{QStringLiteral("ONR"), onr}});
    if (!knr.isValid() || knr.isNull() || knr.toInt() <= 0)
        return k;
    k.knr = knr.toInt();
    const QVariant s = db.scalar(QStringLiteral("select KUSCHLNR1 from KONTEN where ONR=:ONR and KNR=:KNR"),
                                 {{QStringLiteral("ONR"), onr}, {QStringLiteral("KNR"), k.knr}});
    if (s.isValid() && !s.isNull() && s.toInt() >= 1 && s.toInt() <= 99)
        k.schluessel = s.toInt();
    return k;
}

bool gebuehrenGewaehlt(const GebuehrenWahl& w)
{
    return !w.keine && (w.sollstellen || w.festbetrag);
}
}

QString keineGebuehrText(int stufe)
{
    return QStringLiteral("Für die %1. Mahnstufe ist keine Mahngebühr eingetragen (0,00). Bitte tragen Sie die Mahngebühr unter "
                          "Register Verwaltung -> Gruppe Voreinstellungen -> Schalter Einstellungen -> Mahnwesen ein oder klicken "
                          "Sie \"Keine Mahngebühren sollstellen\" an.")
        .arg(stufe);
}

QString ohneSchluesselText(int onr, int konto)
{
    return QStringLiteral("Das Konto für Mahngebühren %1 des Objekts %2 hat keinen Umlageschlüssel. Für \"Bewohner/Eigentümer mit der "
                          "Mahngebühr als Festbetrag belasten\" ordnen Sie dem Konto bitte zuerst einen Umlageschlüssel zu.")
        .arg(konto)
        .arg(onr);
}

QStringList gebuehrenPruefen(Database& db, const std::vector<Empfaenger>& empfaenger, const GebuehrenWahl& wahl,
                             const Gebuehren& gebuehren, bool umlageBewohner, bool umlageEigentuemer)
{
    QStringList m;
    if (!gebuehrenGewaehlt(wahl))
        return m;
    std::set<int> stufen;
    for (const Empfaenger& e : empfaenger)
        if (gebuehren.fuer(e.maxStufe) <= 0.0 && stufen.insert(std::clamp(e.maxStufe, 1, 3)).second)
            m << keineGebuehrText(std::clamp(e.maxStufe, 1, 3));
    if (!wahl.festbetrag)
        return m;
    std::set<std::pair<int, bool>> gesehen;
    for (const Empfaenger& e : empfaenger) {
        const bool eig = e.knr > 199999;
        if (!(eig ? umlageEigentuemer : umlageBewohner) || !gesehen.insert({e.onr, eig}).second)
            continue;
        const GebuehrKonto k = gebuehrKonto(db, e.onr, eig);
        if (k.knr < 0)
            m << fehlendesGebuehrenkontoText(e.onr);
        else if (k.schluessel < 0)
            m << ohneSchluesselText(e.onr, k.knr);
    }
    return m;
}

QString gebuehrenSollstellen(Database& db, Buchungsroutinen& routinen, const std::vector<Empfaenger>& empfaenger,
                             const GebuehrenWahl& wahl, bool umlageBewohner, bool umlageEigentuemer)
{
    if (!gebuehrenGewaehlt(wahl))
        return {};
    // Only the fixed amount reaches the fee account, through its allocation key.
    std::map<std::pair<int, bool>, GebuehrKonto> konten;
    for (const Empfaenger& e : empfaenger) {
        const bool eig = e.knr > 199999;
        const bool umlage = eig ? umlageEigentuemer : umlageBewohner;
        const auto key = std::make_pair(e.onr, eig);
        if (!wahl.festbetrag || !umlage || konten.count(key))
            continue;
        const GebuehrKonto k = gebuehrKonto(db, e.onr, eig);
        if (k.knr < 0)
            return fehlendesGebuehrenkontoText(e.onr);
        if (k.schluessel < 0)
            return ohneSchluesselText(e.onr, k.knr);
        konten[key] = k;
    }
    Gebuehren satz;
    if (Vars)
        satz.je = {0.0, Vars->MahnGeb1, Vars->MahnGeb2, Vars->MahnGeb3};
    UnitOfWork uow(db);
    for (const Empfaenger& e : empfaenger) {
        // A level without fee posts no debit of 0,00.
        if (satz.fuer(std::min(e.maxStufe, 3)) <= 0.0)
            continue;
        const bool eig = e.knr > 199999;
        const bool umlage = eig ? umlageEigentuemer : umlageBewohner;
        const auto it = konten.find(std::make_pair(e.onr, eig));
        const GebuehrKonto k = it != konten.end() ? it->second : GebuehrKonto{};
        routinen.GebuehrSollstellen(e.onr, e.maxStufe, e.knr, k.knr, k.schluessel, wahl.sollstellen,
                                    wahl.festbetrag && umlage, umlage, wahl.datum, e.knrstr.isEmpty() ? TVars::KNRToStr(e.knr) : e.knrstr);
    }
    uow.commit();
    return {};
}

// ---- After the letters -----------------------------------------------------------

QDate neuesZahlungsziel(int stufe, const QDate& heute, int mahnTage1, int mahnTage2, int mahnTage3)
{
    if (stufe <= 1)
        return heute.addDays(mahnTage2 - mahnTage1);
    if (stufe == 2) {
        const int tage = mahnTage3 - mahnTage2;
        return heute.addDays(tage < 0 ? 7 : tage);
    }
    return heute;
}

void MahnstufeErhoehen(Database& db, const std::vector<Mahnliste::Posten>& liste,
                       const std::vector<std::pair<int, int>>& konten, const QDate& heute, int mahnTage1, int mahnTage2,
                       int mahnTage3)
{
    UnitOfWork uow(db);
    Query posten(db, QStringLiteral("update buchung set MAHNSTUFE=:MAHNSTUFE, ZZDATUM=:ZZDATUM where OPNR=:OPNR"));
    std::map<std::pair<int, int>, int> hoechste;
    for (const Mahnliste::Posten& p : liste) {
        const auto konto = std::make_pair(p.onr, p.knr);
        if (std::find(konten.begin(), konten.end(), konto) == konten.end() || !zaehlt(p))
            continue;
        // An item without a level went out as the first.
        const int stufe = stufeVon(p);
        posten.bind(QStringLiteral("MAHNSTUFE"), stufe + 1);
        posten.bind(QStringLiteral("ZZDATUM"), neuesZahlungsziel(stufe, heute, mahnTage1, mahnTage2, mahnTage3));
        posten.bind(QStringLiteral("OPNR"), p.opnr);
        posten.exec();
        int& h = hoechste[konto];
        h = std::max(h, stufe);
    }
    for (const auto& [konto, stufe] : hoechste)
        db.execute(QStringLiteral("update konten set KMahnstufe=:IM, MAHNDATUM=:DT1 where ONR=:IONR and KNR = :KNR"),
                   {{QStringLiteral("IM"), stufe + 1}, {QStringLiteral("DT1"), heute}, {QStringLiteral("IONR"), konto.first},
                    {QStringLiteral("KNR"), konto.second}});
    uow.commit();
}

}
