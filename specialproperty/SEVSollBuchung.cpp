#include "specialproperty/SEVSollBuchung.h"

#include <QHash>
#include "specialproperty/SEVBerichtHooks.h"
#include "core/report/Report.h"
#include "core/DisplayFormat.h"
#include "core/Money.h"
#include "core/TVars.h"
#include "core/datamod/TDM_2.h"
#include "core/datamod/TU1_DM.h"
#include "core/db/Database.h"
#include "core/db/DbError.h"
#include "core/db/UnitOfWork.h"
#include "specialproperty/SEVManuelleSollstellung.h"
#include "specialproperty/SEVVerbuchung.h"

#include <QHash>
#include <QSet>
#include <cmath>

namespace domv {

const QString SEVSollBuchung::kMsgKeineSollstellungen =
    QStringLiteral("< Keine Sollstellungen vorhanden. Automatische Sollstellung durchführen. >");
const QString SEVSollBuchung::kMsgText = QStringLiteral("Bitte einen Text eingeben.");
const QString SEVSollBuchung::kMsgBetrag = QStringLiteral("Bitte einen Betrag eingeben.");
const QString SEVSollBuchung::kMsgDatumForm = QStringLiteral("Bitte geben Sie ein gültiges Datum in der Form \"TT.MM.JJJJ\" ein.");

namespace {

int intOder(const QVariant& v, int ersatz) { return v.isNull() ? ersatz : v.toInt(); }

SEVSollBuZeile zeileAus(const Query& q)
{
    SEVSollBuZeile z;
    z.BNR = q.value(QStringLiteral("BNR")).toInt();
    z.ONR = q.value(QStringLiteral("ONR")).toInt();
    z.KNR = q.value(QStringLiteral("KNR")).toInt();
    z.SEVKNR = q.value(QStringLiteral("SEVKNR")).toInt();
    z.DATUM = q.value(QStringLiteral("DATUM")).toDate();
    z.BELEGNR = q.value(QStringLiteral("BELEGNR")).toInt();
    z.BETRAG = q.value(QStringLiteral("BETRAG")).toDouble();
    z.TEXT = q.value(QStringLiteral("TEXT")).toString();
    z.STATUS = q.value(QStringLiteral("STATUS")).toInt();
    z.SEVBANKNR = intOder(q.value(QStringLiteral("SEVBANKNR")), -1);
    z.LBNR = intOder(q.value(QStringLiteral("LBNR")), -1);
    z.VZ = q.value(QStringLiteral("VZ")).toString();
    return z;
}

}

SEVSollBuchung::SEVSollBuchung(Database& db, TVars& vars, TDM_2& dm2)
    : m_db(db)
    , m_vars(vars)
    , m_dm2(dm2)
    , m_verbuchung(std::make_unique<SEVVerbuchung>(db, vars, dm2))
{
}

SEVSollBuchung::~SEVSollBuchung() = default;

QList<SEVBankEintrag> SEVSollBuchung::SollBuBankenLaden(bool proKonto, bool mietueberschuss)
{
    QList<SEVBankEintrag> liste;
    if (proKonto) {
        Query q(m_db, mietueberschuss
                          ? QStringLiteral("select distinct SEVBANKNR, KURZBEZ, BEZEICHNUNG, BLZ, KONTO, Inhaber from SEVMIETEN, banken "
                                           "where (status=4 or status=5) and KNR=53 and sevmieten.sevbanknr=banken.nr order by SEVBANKNR")
                          : QStringLiteral("select distinct SEVBANKNR, KURZBEZ, BEZEICHNUNG, BLZ, KONTO, Inhaber from SEVMIETEN, banken "
                                           "where status<>10 and sevmieten.sevbanknr=banken.nr order by SEVBANKNR "));
        q.exec();
        while (q.next())
            liste << SEVBankEintrag{q.value(QStringLiteral("KURZBEZ")).toString() + QStringLiteral(" - ")
                                        + q.value(QStringLiteral("BEZEICHNUNG")).toString() + QStringLiteral(", Konto ")
                                        + q.value(QStringLiteral("KONTO")).toString() + QStringLiteral(", BLZ ")
                                        + q.value(QStringLiteral("BLZ")).toString() + u' '
                                        + q.value(QStringLiteral("INHABER")).toString(),
                                    q.value(QStringLiteral("SEVBANKNR")).toInt(), {}};
    } else {
        Query q(m_db, mietueberschuss ? QStringLiteral("select distinct SEVBANKNR, BEZEICHNUNG, BLZ  from SEVMIETEN, banken where "
                                                       "(status=4 or status=5) and KNR=53 and sevmieten.sevbanknr=banken.nr")
                                      : QStringLiteral("select distinct SEVBANKNR, BEZEICHNUNG, BLZ  from SEVMIETEN, banken where "
                                                       "status<>10 and sevmieten.sevbanknr=banken.nr"));
        q.exec();
        QSet<QString> gesehen;
        while (q.next()) {
            const QString blz = q.value(QStringLiteral("BLZ")).toString().trimmed();
            if (gesehen.contains(blz))
                continue;
            gesehen.insert(blz);
            liste << SEVBankEintrag{q.value(QStringLiteral("BEZEICHNUNG")).toString().trimmed() + QStringLiteral(" (") + blz
                                        + u')',
                                    -1, blz};
        }
    }
    return liste;
}

QList<SEVSollBuZeile> SEVSollBuchung::SollBuListeLaden(const QString& blz, int bankNr, int lbnr, int statusVon, int statusBis)
{
    Query q(m_db, QStringLiteral("select * from SEV_SOLLSTELLUNGEN(:SBLZ, :IBANKNR, :VON, :BIS, :LBNR_IN) order by SEVBANKNR, DATUM, SEVKNR"));
    q.bind(QStringLiteral("VON"), statusVon);
    q.bind(QStringLiteral("BIS"), statusBis);
    q.bind(QStringLiteral("SBLZ"), blz.isEmpty() ? QStringLiteral(" ") : blz);
    q.bind(QStringLiteral("IBANKNR"), bankNr);
    q.bind(QStringLiteral("LBNR_IN"), lbnr);
    q.exec();
    QList<SEVSollBuZeile> liste;
    while (q.next())
        liste << zeileAus(q);
    return liste;
}

QString SEVSollBuchung::eingabePruefen(int bnr, const SEVSollBuchenEingabe& e)
{
    if (e.text.trimmed().isEmpty())
        return kMsgText;
    if (e.betrag == 0.0)
        return kMsgBetrag;
    const std::optional<SEVPosten> p = m_verbuchung->postenLesen(bnr);
    if (!p)
        return QStringLiteral("Die Sollstellung ist nicht mehr vorhanden.");
    if (p->SEVBANKNR < 0 || m_dm2.GetBankKontoKNR(p->ONR, p->SEVBANKNR) <= 0)
        return SEVManuelleSollstellung::kMsgBankNichtImObjekt;
    return {};
}

void SEVSollBuchung::SollstellungAendern(int bnr, const SEVSollBuchenEingabe& e)
{
    const std::optional<SEVPosten> p = m_verbuchung->postenLesen(bnr);
    if (!p)
        throw DbError(QStringLiteral("Die Sollstellung ist nicht mehr vorhanden."));
    int status = p->STATUS;
    if (e.srlSichtbar) {
        if (e.srl && status == 0)
            status = 1;
        else if (e.srl && status == 2)
            status = 3;
        else if (!e.srl && status == 1)
            status = 0;
        else if (!e.srl && status == 3)
            status = 2;
    }
    m_db.execute(QStringLiteral("update sevmieten set DATUM=:DATUM, BUCHDATUM=iif(BUCHDATUM is null, null, :DATUM), "
                                "BETRAG=:BETRAG, BELEGNR=:BELEGNR, TEXT=:TEXT, JAHRMONAT=:JAHRMONAT, STATUS=:STATUS, "
                                "MWST=:MWST where BNR=:BNR"),
                 {{QStringLiteral("DATUM"), e.datum},
                  {QStringLiteral("BETRAG"), Money::Round2(e.betrag)},
                  {QStringLiteral("BELEGNR"), int(std::lround(e.belegNr))},
                  {QStringLiteral("TEXT"), e.text.left(70)},
                  {QStringLiteral("JAHRMONAT"), jahrMonat(e.datum)},
                  {QStringLiteral("STATUS"), status},
                  {QStringLiteral("MWST"), e.mwst > 0.0 ? e.mwst : p->MWST},
                  {QStringLiteral("BNR"), bnr}});
}

int SEVSollBuchung::SollstellungBuchen(int bnr, const SEVSollBuchenEingabe& e)
{
    UnitOfWork uow(m_db);
    SollstellungAendern(bnr, e);
    const int buchung = m_verbuchung->SollstellungVerbuchen(bnr, e.datum);
    uow.commit();
    return buchung;
}

bool SEVSollBuchung::SammlerBuchen(int lbnr, int bankNr, const QDate& buchDatum)
{
    UnitOfWork uow(m_db);
    if (!m_verbuchung->SammlerVerbuchen(lbnr, bankNr, buchDatum))
        return false;
    uow.commit();
    return true;
}

QString SEVSollBuchung::betragText(double betrag) const
{
    return formatFloat(QStringLiteral(",0.00"), std::fabs(betrag)) + u' ' + m_vars.Geldsymbol;
}

QString SEVSollBuchung::statusText(const SEVSollBuZeile& z)
{
    const QString vertrag = z.istSammler() ? QString() : TU1_DM::SEVKontoBezeichnung(m_db, z.SEVKNR, z.ONR);
    return QStringLiteral("Gebucht: ") + TVars::ObjektText(z.ONR, false, m_db) + u'-' + vertrag + QStringLiteral("   ") + z.TEXT
        + QStringLiteral("   ") + betragText(z.BETRAG);
}

QString SEVSollBuchung::stapelBankMeldung(const QString& statusText)
{
    return QStringLiteral("Das eingestellte SEV-Bankkonto, für die Buchung \"") + statusText
        + QStringLiteral("\", ist in den Vertragsdaten nicht dem Objekt zugeordnet. Bitte korrigieren Sie die Angaben in den "
                         "Vertragsdaten!");
}

QString SEVSollBuchung::stapelFrage(int anzahl)
{
    return QStringLiteral("Möchten Sie den Stapel mit %1 Sollstellung(en) jetzt buchen?").arg(anzahl);
}

QString SEVSollBuchung::stapelErgebnisText(int anzahl)
{
    return QStringLiteral("Es wurden %1 Sollstellungen gebucht!").arg(anzahl);
}

SEVStapelErgebnis SEVSollBuchung::StapelBuchen(const QList<SEVSollBuZeile>& zeilen, const QDate& buchDatum,
                                               const std::function<void(int, const QString&)>& status)
{
    SEVStapelErgebnis erg;
    // A house's bank account is looked up once per batch; the row's text (two
    // look-ups) only when it is shown or a row is refused.
    QHash<std::pair<int, int>, int> bankKonten;
    for (int i = 0; i < zeilen.size(); ++i) {
        const SEVSollBuZeile& z = zeilen[i];
        QString text;
        auto textHolen = [&]() -> const QString& {
            if (text.isNull())
                text = statusText(z);
            return text;
        };
        auto bankKonto = [&] {
            const std::pair<int, int> schluessel{z.ONR, z.SEVBANKNR};
            auto it = bankKonten.constFind(schluessel);
            if (it == bankKonten.cend())
                it = bankKonten.insert(schluessel, m_dm2.GetBankKontoKNR(z.ONR, z.SEVBANKNR));
            return *it;
        };
        if (status)
            status(i, textHolen());
        try {
            // Each row is its own unit: a failure undoes only that row, and what
            // the closing message counts stays booked.
            UnitOfWork uow(m_db);
            bool gebucht = false;
            if (z.istSammler()) {
                gebucht = m_verbuchung->SammlerVerbuchen(z.LBNR, z.SEVBANKNR, buchDatum);
            } else if (z.SEVBANKNR >= 0 && bankKonto() > 0) {
                m_verbuchung->SollstellungVerbuchen(z.BNR, buchDatum);
                gebucht = true;
            }
            if (!gebucht) {
                erg.abgelehnt << stapelBankMeldung(textHolen());
                continue;
            }
            uow.commit();
            ++erg.gebucht;
        } catch (const DbError& e) {
            erg.fehler = e.message();
            break;
        }
    }
    return erg;
}

QString SEVSollBuchung::loeschFrage(const SEVSollBuZeile& z)
{
    return QStringLiteral("Sollstellung:                               \r\rSEV-Konto:  ") + TVars::ObjektText(z.ONR, false, m_db) + u'-'
        + TU1_DM::SEVKontoBezeichnung(m_db, z.SEVKNR, z.ONR) + u'\r' + QStringLiteral("Text:            ") + z.TEXT
        + QStringLiteral("   ") + u'\r' + QStringLiteral("Betrag:         ") + betragText(z.BETRAG) + QStringLiteral("\r\r")
        + QStringLiteral(" wirklich löschen?");
}

QString SEVSollBuchung::sammlerLoeschFrage(int lbnr)
{
    Query q(m_db, QStringLiteral("select count(*), count(distinct ONR || '/' || SEVKNR) from sevmieten where LBNR=:LBNR"));
    q.bind(QStringLiteral("LBNR"), lbnr);
    q.exec();
    q.next();
    return QStringLiteral("Der Sammler enthält %1 Sollstellung(en) von %2 Vertrag/Verträgen. Sammler mit allen Sollstellungen "
                          "wirklich löschen?")
        .arg(q.value(0).toInt())
        .arg(q.value(1).toInt());
}

void SEVSollBuchung::SollstellungLoeschen(int bnr)
{
    UnitOfWork uow(m_db);
    m_db.execute(QStringLiteral("delete from sevmieten where BNR=:BNR"), {{QStringLiteral("BNR"), bnr}});
    uow.commit();
}

void SEVSollBuchung::SammlerLoeschen(int lbnr)
{
    UnitOfWork uow(m_db);
    m_db.execute(QStringLiteral("delete from sevmieten where LBNR=:LBNR"), {{QStringLiteral("LBNR"), lbnr}});
    uow.commit();
}

QString SEVSollBuchung::DatumPruefen(const QString& text)
{
    const QDate d = QDate::fromString(text.trimmed(), QStringLiteral("dd.MM.yyyy"));
    if (!d.isValid())
        return kMsgDatumForm;
    if (d < QDate(1882, 1, 2) || d > QDate(2100, 1, 2))
        return QStringLiteral("Das Datum ") + text + QStringLiteral(" ist kein gültiges Datum. Bitte ein gültiges Datum eingeben.");
    return {};
}

std::shared_ptr<report::ReportRows> SEVSollBuchung::druckzeilen(Database& db, const QList<SEVSollBuZeile>& zeilen)
{
    auto rows = std::make_shared<report::ReportRows>(
        QStringList{QStringLiteral("BNR"), QStringLiteral("DATUM"), QStringLiteral("ONR"), QStringLiteral("KNR"), QStringLiteral("SEVKNR"),
                    QStringLiteral("VERTRAG"), QStringLiteral("BELEGNR"), QStringLiteral("TEXT"), QStringLiteral("BETRAG"),
                    QStringLiteral("VZ"), QStringLiteral("STATUS"), QStringLiteral("LBNR")});
    for (const SEVSollBuZeile& z : zeilen)
        rows->append({z.BNR, z.DATUM, z.ONR, z.KNR, z.SEVKNR,
                      z.istSammler() ? QString() : TU1_DM::SEVKontoBezeichnung(db, z.SEVKNR, z.ONR), z.BELEGNR, z.TEXT,
                      std::fabs(z.BETRAG), z.VZ, z.STATUS, z.istSammler() ? QVariant(z.LBNR) : QVariant()});
    return rows;
}

report::ReportBinder SEVSollBuchung::listenBinder(std::shared_ptr<const report::ReportRows> zeilen)
{
    return sevBerichtBinder(sevDruckStand(), [zeilen](report::Report& r) { r.setDataSource(kListenQuelle, zeilen.get()); });
}

}
