#include "settlements/Kontrolllisten.h"

#include "core/DisplayFormat.h"
#include "core/Money.h"
#include "core/TVars.h"
#include "core/db/Database.h"

#include <array>

namespace domv::Kontrolllisten {

namespace {

struct Eintrag {
    int nr;
    const char16_t* text;
    const char16_t* erkennung; // nullptr: the whole text
};

constexpr std::array<Eintrag, 8> kEintraege{{
    {1, u"Abrechnungs-Saldenliste drucken", u"Abrechnungs-Saldenliste"},
    {2, u"Journal der umgelegten Umsätze (sortiert) drucken", u"Journal"},
    {3, u"Liste der Festbeträge/Anteile", u"Festbeträge/Anteile"},
    {4, u"Liste der Guthaben/Nachzahlungen (Umlagesummen pro Wohnung) drucken", u"Guthaben"},
    {5, u"Umlagekontroll-Liste drucken", nullptr},
    {6, u"PxT Liste (PersonenxTage) drucken", u"PxT"},
    {7, u"Liste der Zählerstände drucken", u"Zählerstände"},
    {8, u"Detaillierter Ust.-Ausweis für gewerbliche Eigentümer", nullptr},
}};

QString s(const char16_t* t)
{
    return QString::fromUtf16(t);
}

}

QStringList eintraege(int objektArt, bool deutschland)
{
    QStringList out;
    for (const Eintrag& e : kEintraege)
        if (e.nr != 8 || (deutschland && (objektArt == 1 || objektArt == 2)))
            out << s(e.text);
    return out;
}

int eintragNummer(const QString& text)
{
    for (int nr : {1, 2, 4, 5, 6, 7, 3, 8}) {
        const Eintrag& e = kEintraege[size_t(nr - 1)];
        if (e.erkennung ? text.contains(s(e.erkennung)) : text == s(e.text))
            return nr;
    }
    return 0;
}

bool panelSichtbar(int objektArt, int eintrag)
{
    return objektArt == 2 && eintrag != 2 && eintrag != 4 && eintrag != 5 && eintrag != 8;
}

bool beideSichtbar(int eintrag)
{
    return eintrag == 1;
}

int saldenArt(int objektArt, int wahl)
{
    return objektArt == 2 ? wahl : objektArt;
}

bool listenZiel(int eintrag, bool bewohner, int& gruppe, int& typ)
{
    switch (eintrag) {
    case 2: gruppe = 3, typ = 3; return true;
    case 3: bewohner ? (gruppe = 1, typ = 10) : (gruppe = 2, typ = 8); return true;
    case 6: bewohner ? (gruppe = 1, typ = 6) : (gruppe = 2, typ = 5); return true;
    case 7: bewohner ? (gruppe = 1, typ = 7) : (gruppe = 2, typ = 6); return true;
    default: return false;
    }
}

std::shared_ptr<report::ReportRows> saldenliste(Database& db, int onr, int iart)
{
    Query q(db, QStringLiteral("select * from ABRECHNUNGS_SALDENLISTE(:IONR, :IART)"));
    q.bind(QStringLiteral("IONR"), onr);
    q.bind(QStringLiteral("IART"), iart);
    q.exec();
    return std::make_shared<report::ReportRows>(report::ReportRows::fromQuery(q));
}

Umlagekontrolle::Umlagekontrolle(Database& db, int onr, bool mitHeizzeile)
    : m_db(db)
    , m_onr(onr)
    , m_mitHeizzeile(mitHeizzeile)
{
    laden();
    for (int r = 0; r < m_zeilen->rowCount(); ++r) {
        const QString p = m_zeilen->value(r, QStringLiteral("KNAME")).toString();
        if (!m_positionen.contains(p))
            m_positionen << p;
    }
}

void Umlagekontrolle::positionWaehlen(const QString& position)
{
    m_position = position;
    laden();
}

QString Umlagekontrolle::berichtTyp() const
{
    return m_position.isEmpty() ? QStringLiteral("TUmlKontroll") : QStringLiteral("TUmlKontroll1");
}

void Umlagekontrolle::laden()
{
    // The house and the position are bound; the three texts are fixed.
    const QString sql = !m_position.isEmpty()
        ? QStringLiteral("select * from nkdetail where ONR=:ONR and KBBEZ <> '' and KNAME = :KN order by KName, KBNRS")
        : m_mitHeizzeile
        ? QStringLiteral("select * from nkdetail where ONR=:ONR and ((KBBEZ <> '') or (KNAME = :HEIZ)) order by KBEW, KANRS, KNAME, KBNRS")
        : QStringLiteral("select * from nkdetail where ONR=:ONR and KBBEZ <> '' order by KBEW, KANRS, KNAME, KBNRS");
    Query q(m_db, sql);
    q.bind(QStringLiteral("ONR"), m_onr);
    if (q.hasParameter(QStringLiteral("KN")))
        q.bind(QStringLiteral("KN"), m_position);
    if (q.hasParameter(QStringLiteral("HEIZ")))
        q.bind(QStringLiteral("HEIZ"), kHeizzeile);
    q.exec();
    m_zeilen = std::make_shared<report::ReportRows>(report::ReportRows::fromQuery(q));

    // Each position's total once; with one position chosen only that one, so the
    // difference shows whether this position was fully distributed.
    // The list without the heating line leaves its total out as well.
    Query t(m_db, !m_position.isEmpty()
                      ? QStringLiteral("select kbruttogesamt from nkdetail where onr=:ONR and KNAME = :KN "
                                       "group by onr, kanrs, kname, kbruttogesamt")
                      : m_mitHeizzeile
                      ? QStringLiteral("select kbruttogesamt from nkdetail where onr=:ONR group by onr, kanrs, kname, kbruttogesamt")
                      : QStringLiteral("select kbruttogesamt from nkdetail where onr=:ONR and KNAME <> :HEIZ "
                                       "group by onr, kanrs, kname, kbruttogesamt"));
    t.bind(QStringLiteral("ONR"), m_onr);
    if (t.hasParameter(QStringLiteral("KN")))
        t.bind(QStringLiteral("KN"), m_position);
    if (t.hasParameter(QStringLiteral("HEIZ")))
        t.bind(QStringLiteral("HEIZ"), kHeizzeile);
    t.exec();
    double gesamt = 0;
    while (t.next())
        gesamt += t.value(0).toDouble();
    double anteile = 0;
    for (int r = 0; r < m_zeilen->rowCount(); ++r)
        anteile += m_zeilen->value(r, QStringLiteral("KBRUTTOANTEIL")).toDouble();
    m_erg1 = Money::Round2(gesamt);
    m_erg2 = Money::Round2(anteile - gesamt);
}

QString summenText(double v, const QString& geldsymbol)
{
    return formatFloat(QStringLiteral("#,##0.00 "), v) + geldsymbol;
}

QStringList gewerblicheEigentuemer(Database& db, int onr)
{
    Query q(db, QStringLiteral("select KNRSTR, KBEZ from nkmaster where ONR=:IONR and MWSTAUS<>0 order by KNR"));
    q.bind(QStringLiteral("IONR"), onr);
    q.exec();
    QStringList out;
    while (q.next())
        out << q.value(0).toString() + u' ' + q.value(1).toString();
    return out;
}

int eigentuemerKonto(const QString& eintrag)
{
    return TVars::KNRStrToDigits(eintrag.left(8)).toInt();
}

UstAusweis ustAusweis(Database& db, int onr, int knr)
{
    UstAusweis a;
    {
        Query q(db, knr == -1 ? QStringLiteral("select * from nkmaster where ONR=:IONR and MWSTAUS<>0 and KNR>200000 order by KNR")
                              : QStringLiteral("select * from nkmaster where ONR=:IONR and KNR=:IKNR"));
        q.bind(QStringLiteral("IONR"), onr);
        if (knr != -1)
            q.bind(QStringLiteral("IKNR"), knr);
        q.exec();
        a.master = std::make_shared<report::ReportRows>(report::ReportRows::fromQuery(q));
    }
    {
        Query q(db, QStringLiteral("select * from NKDETAIL where ONR=:IONR and ((NETTO1+NETTO2+NETTO3+NETTO4+NETTO5+NETTO6)<>0) "
                                   "order by ONR, KNR, AbrNr DESC, KANRS"));
        q.bind(QStringLiteral("IONR"), onr);
        q.exec();
        a.detail = std::make_shared<report::ReportRows>(report::ReportRows::fromQuery(q));
    }
    {
        Query q(db, QStringLiteral("select * from USTSAETZE where NR = 1"));
        q.exec();
        a.saetze = std::make_shared<report::ReportRows>(report::ReportRows::fromQuery(q));
    }
    return a;
}

}
