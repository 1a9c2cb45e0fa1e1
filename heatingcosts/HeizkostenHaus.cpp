#include "heatingcosts/HeizkostenHaus.h"

#include "core/IniFile.h"
#include "core/db/Database.h"
#include "accounting/Kontensalden.h"
#include "core/db/UnitOfWork.h"
#include "core/Money.h"
#include "heatingcosts/Heizkosten.h"

#include <stdexcept>
#include <string>

namespace domv {

namespace {

QString kostenkonten(int art)
{
    return QStringLiteral("select ONR, KNRSTR, KBEZ, KWERTBRUTTO from KONTEN where ONR=:IONR and IHEIZK=%1 order by KNR").arg(art);
}

const char* const kSchluesselSpalten[5] = {"BUSCHL1", "BUSCHL2", "WUSCHL1", "WUSCHL2", "KWUSCHL"};

}

HeizkostenHaus::HeizkostenHaus(Database& db, Dataset& objekte)
    : BuchBrennstIBQuery(db, QStringLiteral("BuchBrennstIBQuery"),
                         QStringLiteral("select WDATUM, BRENNSTMENGE, BETRAG, GKONTOSTR, BELEGNR, TEXT\n"
                                        "from KONTOAUSZUG(:IONR, :IKNR, :DTVON, :DTBIS, :BSOLL, :BWDATUM) where BRENNSTMENGE is not null\n"
                                        "order by WDatum"))
    , HeizNkIBQuery(db, QStringLiteral("HeizNkIBQuery"), kostenkonten(1))
    , HeizZusatzIBQuery(db, QStringLiteral("HeizZusatzIBQuery"), kostenkonten(2))
    , WWZUsatzIBQuery(db, QStringLiteral("WWZUsatzIBQuery"), kostenkonten(3))
    , KaltWasserIBQuery(db, QStringLiteral("KaltWasserIBQuery"), kostenkonten(4))
    , m_db(db)
    , m_objekte(objekte)
{
    for (const auto& [feld, titel] : {std::pair{"WDATUM", "Datum"}, std::pair{"BRENNSTMENGE", "Menge"}, std::pair{"BETRAG", "Betrag"},
                                      std::pair{"GKONTOSTR", "G-Konto"}, std::pair{"BELEGNR", "Beleg"}, std::pair{"TEXT", "Text"}})
        BuchBrennstIBQuery.setCaption(QString::fromLatin1(feld), QString::fromUtf8(titel));
    BuchBrennstIBQuery.setDisplayFormat(QStringLiteral("BRENNSTMENGE"), QStringLiteral("#,##0.00"));
    BuchBrennstIBQuery.setDisplayFormat(QStringLiteral("BETRAG"), QStringLiteral("#,##0.00"));
    for (Dataset* ds : {&HeizNkIBQuery, &HeizZusatzIBQuery, &WWZUsatzIBQuery, &KaltWasserIBQuery}) {
        ds->setCaption(QStringLiteral("ONR"), QStringLiteral("Haus"));
        ds->setCaption(QStringLiteral("KNRSTR"), QStringLiteral("Konto"));
        ds->setCaption(QStringLiteral("KBEZ"), QStringLiteral("Bezeichnung"));
        ds->setCaption(QStringLiteral("KWERTBRUTTO"), QStringLiteral("Kosten"));
        ds->setDisplayFormat(QStringLiteral("KWERTBRUTTO"), QStringLiteral(",0.00"));
    }
}

void HeizkostenHaus::bearbeiten()
{
    if (!m_objekte.isEditing())
        m_objekte.edit();
}

HeizkostenHaus::Stand HeizkostenHaus::laden(int onr, const IniFile& ini)
{
    m_onr = onr;
    // Read afresh: another window may have changed the row since the dataset was last open.
    if (m_objekte.isOpen() && m_objekte.isEditing())
        m_objekte.cancel();
    m_objekte.close();
    m_objekte.setParam(QStringLiteral("IONR"), onr);
    m_objekte.open();
    if (m_objekte.isEmpty())
        throw std::runtime_error("Das Haus " + std::to_string(onr) + " ist nicht vorhanden.");
    Stand s;
    const QString schluessel = QString::number(onr);
    s.mal111 = ini.readBool(QStringLiteral("INTHK111"), schluessel, false);
    s.mwst = ini.readString(QStringLiteral("INTHK"), schluessel, QStringLiteral("19,00"));
    s.extern_ = m_objekte.value(QStringLiteral("HEIZEXTERN")).toString().trimmed() == u"J";
    s.zeitraum = QStringLiteral("2. Gesamtheizkosten (") + m_objekte.value(QStringLiteral("HKVON")).toDate().toString(QStringLiteral("dd.MM.yyyy"))
                 + QStringLiteral(" bis ") + m_objekte.value(QStringLiteral("HKBIS")).toDate().toString(QStringLiteral("dd.MM.yyyy"))
                 + QStringLiteral(")");
    s.einheit = m_objekte.value(QStringLiteral("HEIZEINH")).toString().trimmed();
    const int code = m_objekte.value(QStringLiteral("EXTHEIZART")).toInt();
    s.externIndex = Haeuser::externerIndex(code == 0 ? 11 : code);

    bearbeiten();
    if (m_objekte.isNull(QStringLiteral("HEIZBRENNKPROZ")) || m_objekte.isNull(QStringLiteral("WWFEST"))) {
        m_objekte.setValue(QStringLiteral("HEIZBRENNKPROZ"), 82.0);
        m_objekte.setValue(QStringLiteral("WWFEST"), 18.0);
    }
    s.versorgung = Haeuser::versorgung(m_objekte.value(QStringLiteral("FERNWAERME")));
    if (m_objekte.isNull(QStringLiteral("ENVBR_KENNWERT_REF")))
        m_objekte.setValue(QStringLiteral("ENVBR_KENNWERT_REF"), 185.0);
    s.brennstoffIndex = m_objekte.value(QStringLiteral("BRENNSTOFFART")).toInt();
    if (s.brennstoffIndex < 0 || s.brennstoffIndex >= Heizkosten::brennstoffListe().size())
        s.brennstoffIndex = 0;
    s.brennKostKto = m_objekte.value(QStringLiteral("BRENNKOSTKTO")).toInt();
    if (s.brennKostKto <= 0)
        s.brennKostKto = brennstoffkontoVorschlag();

    s.bewohnerseite = m_bewohnerseite = Heizkosten::bewohnerseite(m_objekte.value(QStringLiteral("BSONST")).toInt());
    if (m_objekte.isNull(QStringLiteral("BUSCHL1"))) {
        const auto v = Heizkosten::schluesselVorgaben(s.bewohnerseite);
        for (int i = 0; i < 4; ++i)
            m_objekte.setValue(QString::fromLatin1(kSchluesselSpalten[i]), v[size_t(i)]);
    }
    if (m_objekte.isNull(QStringLiteral("KWUSCHL")))
        m_objekte.setValue(QStringLiteral("KWUSCHL"), Heizkosten::kaltwasserVorgabe(s.bewohnerseite));
    for (int i = 0; i < 5; ++i)
        s.schluesselIndizes[size_t(i)] =
            Heizkosten::schluesselIndex(m_objekte.value(QString::fromLatin1(kSchluesselSpalten[i])).toInt(), s.bewohnerseite);

    const QString para9 = m_objekte.value(QStringLiteral("HEIZPARA9")).toString().trimmed();
    // An unset house starts with §9: the percentage split is only for houses
    // without hot-water meters and no longer allowed since 2009.
    s.methode = para9 == u"J" || para9.isEmpty() ? u'J' : para9 == u"N" ? u'N' : u'E';

    const double menge = m_objekte.value(QStringLiteral("HEIZANFMENGE")).toDouble();
    m_objekte.setValue(QStringLiteral("HEIZANFPREISEINH"),
                       menge > 0 ? m_objekte.value(QStringLiteral("HEIZANFBETRAG")).toDouble() / menge : 0.0);
    return s;
}

int HeizkostenHaus::brennstoffkontoVorschlag()
{
    return m_db.scalar(QStringLiteral("select first 1 KNR from KONTEN where ONR = :ONR and KKLASSE = 1 "
                                      "and (BHEIZ = 'J' or KKSTNR = 2 or upper(KBEZ) starting with 'HEIZ') "
                                      "order by iif(BHEIZ = 'J', 0, iif(KKSTNR = 2, 1, 2)), KNR"),
                       {{QStringLiteral("ONR"), m_onr}})
        .toInt();
}

void HeizkostenHaus::neuOeffnen()
{
    m_objekte.close();
    m_objekte.setParam(QStringLiteral("IONR"), m_onr);
    m_objekte.open();
    bearbeiten();
}

void HeizkostenHaus::versorgungSetzen(Haeuser::Versorgung v)
{
    bearbeiten();
    if (v != Haeuser::Versorgung::MitTank)
        for (const char* f : {"HEIZANFMENGE", "HEIZANFBETRAG", "HEIZANFPREISEINH"})
            m_objekte.setValue(QString::fromLatin1(f), QVariant());
}

void HeizkostenHaus::speichern(const Eingaben& e)
{
    UnitOfWork uow(m_db);
    bearbeiten();
    m_objekte.setValue(QStringLiteral("EXTHEIZART"), Haeuser::externerCode(e.externIndex));
    m_objekte.setValue(QStringLiteral("HEIZEXTERN"), e.extern_ ? QStringLiteral("J") : QStringLiteral("N"));
    m_objekte.setValue(QStringLiteral("FERNWAERME"), Haeuser::fernwaerme(e.versorgung));
    if (e.versorgung != Haeuser::Versorgung::Fernwaerme && e.brennstoffIndex >= 0)
        m_objekte.setValue(QStringLiteral("BRENNSTOFFART"), e.brennstoffIndex);
    m_objekte.setValue(QStringLiteral("HEIZPARA9"), QString(e.methode));
    for (int i = 0; i < 5; ++i)
        if (e.schluesselIndizes[size_t(i)] >= 0)
            m_objekte.setValue(QString::fromLatin1(kSchluesselSpalten[i]),
                               Heizkosten::schluesselNr(e.schluesselIndizes[size_t(i)], m_bewohnerseite));
    if (e.extern_) {
        const auto& l = Haeuser::externeBrennstoffe();
        const QString text = e.externIndex >= 0 && e.externIndex < l.size() ? l[e.externIndex].text : QString();
        m_objekte.setValue(QStringLiteral("HEIZEINH"), Heizkosten::externeEinheit(text).left(10));
    } else {
        m_objekte.setValue(QStringLiteral("HEIZEINH"), e.einheit.left(10));
        m_objekte.setValue(QStringLiteral("BRENNKOSTKTO"), e.brennKostKto);
    }
    m_objekte.post();
    if (!e.extern_ && e.brennKostKto > 0) {
        // One fuel-cost account per house: every other mark goes.
        const SqlParams p{{QStringLiteral("ONR"), m_onr}, {QStringLiteral("KNR"), e.brennKostKto}};
        m_db.execute(QStringLiteral("update KONTEN set BHEIZ='N' where ONR=:ONR and BHEIZ='J' and KNR<>:KNR"), p);
        // Its costs reach the units through the heating settlement, not through the keys.
        m_db.execute(QStringLiteral("update KONTEN set BHEIZ='J', KKSTNR=3, IHEIZK=0, KUSCHLNR1=-1, KUSCHLNR2=-1 "
                                    "where ONR=:ONR and KNR=:KNR"),
                     p);
    }
    uow.commit();
    m_objekte.close();
    BuchBrennstIBQuery.close();
}

void HeizkostenHaus::einstellungenSpeichern(IniFile& ini, const QString& mwst, bool mal111) const
{
    mwstSpeichern(ini, mwst);
    ini.writeBool(QStringLiteral("INTHK111"), QString::number(m_onr), mal111);
}

void HeizkostenHaus::mwstSpeichern(IniFile& ini, const QString& mwst) const
{
    ini.writeString(QStringLiteral("INTHK"), QString::number(m_onr), mwst);
}

void HeizkostenHaus::kostenkontenOeffnen(bool mitNebenkosten)
{
    for (Dataset* ds : {&HeizNkIBQuery, &HeizZusatzIBQuery, &WWZUsatzIBQuery, &KaltWasserIBQuery}) {
        if (ds == &HeizNkIBQuery && !mitNebenkosten)
            continue;
        ds->close();
        ds->setParam(QStringLiteral("IONR"), m_onr);
        ds->open();
    }
}

std::vector<Heizkostenrechnung::Posten> HeizkostenHaus::brennstoffBuchungenLaden(int knr)
{
    Dataset& q = BuchBrennstIBQuery;
    q.close();
    q.setParam(QStringLiteral("IONR"), m_onr);
    q.setParam(QStringLiteral("IKNR"), knr);
    q.setParam(QStringLiteral("DTVON"), m_objekte.value(QStringLiteral("HKVON")).toDate());
    q.setParam(QStringLiteral("DTBIS"), m_objekte.value(QStringLiteral("HKBIS")).toDate());
    q.setParam(QStringLiteral("BSOLL"), QStringLiteral("J"));
    q.setParam(QStringLiteral("BWDATUM"), QStringLiteral("J"));
    q.open();
    q.fetchAll();
    std::vector<Heizkostenrechnung::Posten> posten;
    for (int i = 0; i < q.recordCount(); ++i)
        posten.push_back({q.value(i, QStringLiteral("BRENNSTMENGE")).toDouble(), q.value(i, QStringLiteral("BETRAG")).toDouble()});
    if (!q.isEmpty())
        q.first();
    return posten;
}

HeizkostenHaus::Kostensummen HeizkostenHaus::kostenkontenLaden()
{
    Kostensummen k;
    const QDate von = m_objekte.value(QStringLiteral("HKVON")).toDate();
    const QDate bis = m_objekte.value(QStringLiteral("HKBIS")).toDate();
    UnitOfWork uow(m_db);
    Kontensalden salden(m_db);
    double* summen[5] = {nullptr, &k.heiznebenkosten, &k.heizZusatzkosten, &k.wwZusatzkosten, &k.kaltwasserkosten};
    for (int art = 1; art <= 4; ++art) {
        Query q(m_db, QStringLiteral("select KNR from KONTEN where ONR=:IONR and IHEIZK=:IART and (BHEIZ<>'J' or BHEIZ is null) "
                                     "order by KNR"));
        q.bind(QStringLiteral("IONR"), m_onr);
        q.bind(QStringLiteral("IART"), art);
        q.exec();
        std::vector<int> konten;
        while (q.next())
            konten.push_back(q.value(0).toInt());
        q.close();
        for (const int knr : konten) {
            double netto = 0;
            const double brutto = salden.GetKontoSaldo(m_onr, knr, von, bis, true, netto);
            (art == 4 ? k.kaltwasserNetto : k.nettoBetrag) += netto;
            *summen[art] += brutto;
            m_db.execute(QStringLiteral("update KONTEN set KWERTBRUTTO=:B where ONR=:ONR and KNR=:KNR"),
                         {{QStringLiteral("B"), Money::Round2(brutto)}, {QStringLiteral("ONR"), m_onr}, {QStringLiteral("KNR"), knr}});
        }
    }
    for (double* s : {&k.heiznebenkosten, &k.heizZusatzkosten, &k.wwZusatzkosten, &k.kaltwasserkosten, &k.nettoBetrag,
                      &k.kaltwasserNetto})
        *s = Money::Round2(*s);
    bearbeiten();
    m_objekte.setValue(QStringLiteral("HEIZNEBENK"), k.heiznebenkosten);
    m_objekte.setValue(QStringLiteral("HEIZZUSATZK"), k.heizZusatzkosten);
    m_objekte.setValue(QStringLiteral("WWZUSATZK"), k.wwZusatzkosten);
    m_objekte.setValue(QStringLiteral("GESKWKOSTEN"), k.kaltwasserkosten);
    m_objekte.post();
    uow.commit();
    bearbeiten();
    return k;
}

report::ReportRows HeizkostenHaus::anlagenzeilen(bool heizung, bool mitTank)
{
    Query q(m_db, heizung ? QStringLiteral("select * from GET_INTERNEHEIZ_GES(:IONR, :DTVON, :DTBIS, :BMITTANK) where IHEIZK<4")
                          : QStringLiteral("select * from GET_INTERNEHEIZ_GES(:IONR, :DTVON, :DTBIS, :BMITTANK) where IHEIZK=4"));
    q.bind(QStringLiteral("IONR"), m_onr);
    q.bind(QStringLiteral("DTVON"), m_objekte.value(QStringLiteral("HKVON")).toDate());
    q.bind(QStringLiteral("DTBIS"), m_objekte.value(QStringLiteral("HKBIS")).toDate());
    q.bind(QStringLiteral("BMITTANK"), mitTank ? QStringLiteral("J") : QStringLiteral("N"));
    q.exec();
    return report::ReportRows::fromQuery(q);
}

void HeizkostenHaus::schliessen()
{
    for (Dataset* ds : {&BuchBrennstIBQuery, &HeizNkIBQuery, &HeizZusatzIBQuery, &WWZUsatzIBQuery, &KaltWasserIBQuery})
        ds->close();
}

}
