#include "receivables/ManuelleSollstellung.h"
#include "accounting/BuchenRegeln.h"
#include "accounting/Buchungsroutinen.h"
#include "core/IniFile.h"
#include "core/TVars.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"

#include <algorithm>

namespace domv {

const QString ManuelleSollstellung::kMsgKontoWaehlen =
    QStringLiteral("Bitte klicken Sie den Schalter \"K\" und wählen Sie ein Konto aus.");
const QString ManuelleSollstellung::kMsgKontoZuerstUeb =
    QStringLiteral("Bitte klicken Sie zuerst den Schalter \"K\" und wählen Sie ein Konto aus.");
const QString ManuelleSollstellung::kMsgKontoZuerst = QStringLiteral("Bitte wählen Sie zuerst ein Konto aus.");
const QString ManuelleSollstellung::kMsgBetrag = QStringLiteral("Bitte geben Sie einen Betrag ein.");
const QString ManuelleSollstellung::kMsgNurGuthaben =
    QStringLiteral("Eine Überweisung kann nur für ein Guthaben (-Betrag) erstellt werden.");
const QString ManuelleSollstellung::kFrageWeitere =
    QStringLiteral("Sollstellung erstellt. Wollen Sie eine weitere manuelle Sollstellung eingeben?");
const QString ManuelleSollstellung::kMsgNichtGebucht =
    QStringLiteral("Die Sollstellung wurde nicht gebucht; es wurde nichts gespeichert.");

ManuelleSollstellung::ManuelleSollstellung(Database& db, TVars& vars)
    : m_db(db)
    , m_vars(vars)
{
}

ManuelleSollstellung::Praefixe ManuelleSollstellung::Praefixe::laden(const IniFile& ini, bool gn)
{
    Praefixe p;
    if (gn) {
        p.bewohner = p.eigentuemer = QStringLiteral("G/N");
        return p;
    }
    p.bewohner = ini.readString(QStringLiteral("Voreinstellungen"), QStringLiteral("BSOLLTEXT"), QStringLiteral("Miete"));
    p.eigentuemer = ini.readString(QStringLiteral("Voreinstellungen"), QStringLiteral("ESOLLTEXT"), QStringLiteral("Hausgeld"));
    return p;
}

QString ManuelleSollstellung::tabTitel(bool gn)
{
    return gn ? QStringLiteral("Guthaben/Nachzahlung für einen Bew./Eig.")
              : QStringLiteral("Sollstellung für einen Bewohner oder Eigentümer");
}

QString ManuelleSollstellung::betragTitel(bool gn, const QString& geldsymbol)
{
    return gn ? QStringLiteral("Guthaben(-)/Nachzahlung:") : QStringLiteral("Betrag (") + geldsymbol + QStringLiteral("):");
}

QString ManuelleSollstellung::buchungstext(const QString& praefix, const QString& kontoText)
{
    return praefix + kontoText.mid(8);
}

QDate ManuelleSollstellung::vorschlagsDatum(int solltag, const QDate& heute)
{
    const int tag = std::clamp(solltag <= 0 ? 1 : solltag, 1, heute.daysInMonth());
    return QDate(heute.year(), heute.month(), tag);
}

int ManuelleSollstellung::folgeKonto(int knr, int bsonst, int aktEnr)
{
    if (knr >= 0)
        return knr;
    return (bsonst == 1 ? 200000 : 100000) + aktEnr * 100;
}

QString ManuelleSollstellung::buchenPruefen(int knr, double betrag)
{
    if (knr < 0)
        return kMsgKontoWaehlen;
    if (betrag == 0.0)
        return kMsgBetrag;
    return {};
}

QString ManuelleSollstellung::ueberweisungPruefen(int knr, double betrag)
{
    if (knr < 0)
        return kMsgKontoZuerstUeb;
    if (betrag == 0.0)
        return kMsgBetrag;
    if (betrag > 0.0)
        return kMsgNurGuthaben;
    return {};
}

int ManuelleSollstellung::zahlerBank(Database& db, int onr, int knr)
{
    Query q(db, QStringLiteral("select LEVBANKNR, LEVBANKNR2, BSONST from OBJEKTE where ONR = :ONR"));
    q.bind(QStringLiteral("ONR"), onr);
    q.exec();
    if (!q.next())
        return -1;
    const QVariant bank = q.value(2).toInt() == 2 && knr > 199999 ? q.value(1) : q.value(0);
    return bank.isNull() ? -1 : bank.toInt();
}

QVariantMap ManuelleSollstellung::auftragWerte(int onr, int knr, double betrag, const QString& text)
{
    // The open item follows when the debit is posted.
    QVariantMap w = BuchenRegeln::AuftragWerte(onr, knr, betrag, text, -1);
    w.remove(QStringLiteral("OP"));
    return w;
}

int ManuelleSollstellung::buchen(const Eingabe& e)
{
    UnitOfWork uow(m_db);
    m_vars.LoadVZArten(e.onr, m_db);
    m_vars.CopyVZArrays(e.knr);
    Sollstellung s;
    s.ONR = e.onr;
    s.KNR = e.knr;
    s.Datum = e.datum;
    s.MwstIndex = 0;
    s.Total = e.betrag;
    s.Text = e.text;
    s.LastBank = -1;
    s.VZArten = m_vars.VZAktiv;
    s.Betraege = e.betraege;
    s.GN = e.gn;
    s.SEVKNR = e.sevknr;
    s.Art = 7;
    Buchungsroutinen routinen(m_db, m_vars);
    const int bnr = routinen.SollstellungBuchen(s);
    if (e.auftrag > 0)
        m_db.execute(QStringLiteral("update AUFTRAG set OP = :OP where ANR = :ANR"),
                     {{QStringLiteral("OP"), bnr}, {QStringLiteral("ANR"), e.auftrag}});
    uow.commit();
    return bnr;
}

}
