/*
 * Loads the house selected by m_vars.AktONR and its administrator into the shared TVars fields,
 * and builds the texts shown for house and unit. HausDatenLaden reads the house row, follows its
 * VERWNR into VerwalterDatenLaden and counts the units. AktWohnungAnzeigen settles the current
 * unit and asks NachbarNummer when it is given no valid number. Both work from AktONR, so the
 * caller sets it first. The static text builders use neither the database nor the shared state.
 */
#include "shell/CurrentHouse.h"
#include "core/DisplayFormat.h"
#include "core/TVars.h"
#include "core/datamod/TU2_DM.h"
#include "core/db/Database.h"

namespace domv {

namespace {
QString nr3(int n) { return formatFloat(QStringLiteral("000"), n); }
// Trims the field, and a NULL column comes out as an empty string.
QString str(const Query& q, const char* f) { return q.value(QString::fromLatin1(f)).toString().trimmed(); }
}

CurrentHouse::CurrentHouse(Database& db, TVars& vars)
    : m_db(db)
    , m_vars(vars)
{
}

QString CurrentHouse::hausFeldText(int onr, const QString& obez, const QString& ostrasse, const QString& oplzort)
{
    return nr3(onr) + QStringLiteral("  ") + obez + QStringLiteral(", ") + ostrasse + QStringLiteral(", ") + oplzort;
}

QString CurrentHouse::ribbonHausText(int onr, const QString& ostrasse)
{
    return nr3(onr) + u'-' + ostrasse;
}

// Unit 112 "EG links" with tenant "Maier" and owner "Schulz" gives "112-EG links Maier / Schulz";
// without a tenant it gives "112-EG links Schulz".
QString CurrentHouse::ribbonWhgText(int enr, const QString& ebez, const QString& bname, const QString& ename)
{
    QString s = nr3(enr) + u'-' + ebez;
    bool mitBewohner = false;
    if (!bname.isEmpty()) {
        s += u' ' + bname;
        // A name made only of blanks is still appended, but does not count as a tenant, so no
        // slash is put before the owner.
        mitBewohner = !bname.trimmed().isEmpty();
    }
    if (!ename.isEmpty())
        s += (mitBewohner ? QStringLiteral(" / ") : QStringLiteral(" ")) + ename;
    return s;
}

QString CurrentHouse::hausFeldText(int onr) const
{
    Query q(m_db, QStringLiteral("select ONR, OBEZ, OStrasse, ART, HMName, HMTel, OPLZOrt from objekte where ONr=:ONR"));
    q.bind(QStringLiteral("ONR"), onr);
    q.exec();
    if (!q.next())
        return {};
    return hausFeldText(onr, str(q, "OBEZ"), str(q, "OSTRASSE"), str(q, "OPLZORT"));
}

int CurrentHouse::anzahlWohnungen(int onr) const
{
    return m_db.scalar(QStringLiteral("select count(*) as anzeinh from wohnung where ONR=:ONR"), {{QStringLiteral("ONR"), onr}}).toInt();
}

int CurrentHouse::ersteWohnung(int onr) const
{
    // min over no rows is NULL, which toInt turns into 0, the value for a house without units.
    return m_db.scalar(QStringLiteral("select min(enr) as enr from wohnung where ONR=:ONR"), {{QStringLiteral("ONR"), onr}}).toInt();
}

int CurrentHouse::HaeuserZaehlen() const
{
    // AlleObjekte lifts the restriction to the current administrator; house 0 stays out of the
    // count either way.
    if (m_vars.AlleObjekte)
        return m_db.scalar(QStringLiteral("select count(*) from objekte where ONR<>0")).toInt();
    return m_db.scalar(QStringLiteral("select count(*) from objekte where ONR<>0 and VERWNR=:VERWNR"),
                       {{QStringLiteral("VERWNR"), m_vars.AktVerwNr}}).toInt();
}

// When the house row does not exist, the house and administrator fields keep their earlier values,
// and the returned kind is the one already set. Only the unit count is refreshed in that case.
int CurrentHouse::HausDatenLaden()
{
    Query q(m_db, QStringLiteral("select ONR,OBEZ,OStrasse,BelNR,BSONST, RECHNR, RECHNRSTR, USTID, VERWNR, BKVON, BKBIS, "
                                 "SteuerNummer, Finanzamt,SEPA_CI,SEPA_MANDAT_STD from objekte where ONR=:ONR"));
    q.bind(QStringLiteral("ONR"), m_vars.AktONR);
    q.exec();
    // Stays -1 only when no house row was found. A NULL VERWNR reads as 0 and still leads to a
    // lookup of administrator 0.
    int verwNr = -1;
    if (q.next()) {
        m_vars.AktHausText = nr3(m_vars.AktONR) + QStringLiteral("  ") + str(q, "OBEZ") + u' ' + str(q, "OSTRASSE");
        m_vars.RechNr = q.value(QStringLiteral("RECHNR")).toInt();
        m_vars.RechNrGeladen = m_vars.RechNr;
        m_vars.RechNrStr = str(q, "RECHNRSTR");
        m_vars.HausUStID = str(q, "USTID");
        m_vars.HausSteuerNummer = str(q, "STEUERNUMMER");
        m_vars.HausFinanzamt = str(q, "FINANZAMT");
        m_vars.HausSEPACI = str(q, "SEPA_CI");
        m_vars.HausSEPAMandatStd = str(q, "SEPA_MANDAT_STD");
        AktBelegNr = q.value(QStringLiteral("BELNR")).toInt();
        AktObjektArt = q.value(QStringLiteral("BSONST")).toInt();
        verwNr = q.value(QStringLiteral("VERWNR")).toInt();
    }
    if (verwNr >= 0)
        VerwalterDatenLaden(verwNr);
    m_vars.AnzWohnungen = anzahlWohnungen(m_vars.AktONR);
    return AktObjektArt;
}

void CurrentHouse::VerwalterDatenLaden(int verwNr)
{
    Query q(m_db, QStringLiteral("select * from verwalter where NR=:INR"));
    q.bind(QStringLiteral("INR"), verwNr);
    q.exec();
    // An unknown administrator leaves the fields of the one loaded before in place.
    if (!q.next())
        return;
    m_vars.VerwName = str(q, "VERWNAME");
    m_vars.VerwFirma = str(q, "VERWFIRMA");
    m_vars.VerwStr = str(q, "VERWSTR");
    m_vars.VerwOrt = str(q, "VERWORT");
    m_vars.VerwTel = str(q, "VERWTEL");
    m_vars.VerwFax = str(q, "VERWFAX");
    m_vars.VerwSteuerNummer = str(q, "STEUERNUMMER");
    m_vars.VerwFinanzamt = str(q, "FINANZAMT");
    m_vars.FaxServer = str(q, "FAXSERVER");
    // A logged-in staff member keeps the mail settings of the staff row.
    if (!m_vars.IstMitarbeiter) {
        m_vars.MailOutlook = false; // "J" counts as "N" (no Outlook)
        m_vars.SmtpAnmeldung = str(q, "MAILLOGIN") == QLatin1String("J");
        m_vars.SmtpHost = str(q, "MAILSERVER");
        m_vars.SmtpBenutzer = str(q, "MAILBENUTZER");
        // Read without str(), so blanks at either end stay part of the password.
        m_vars.SmtpPasswort = q.value(QStringLiteral("MAILPASSWORT")).toString();
        m_vars.SmtpPort = q.value(QStringLiteral("MAILPORT")).toInt();
        m_vars.LoginName = str(q, "LOGINNAME");
        m_vars.VerwMail = str(q, "VERWMAIL");
    }
}

QString CurrentHouse::AktWohnungAnzeigen(TU2_DM& u2, int enr)
{
    // A number below 1 means that no unit is chosen. With enr 0 the search finds nothing below and
    // takes the lowest unit above 0.
    if (enr < 1) {
        enr = NachbarNummer(enr, false);
        m_vars.AktENR = enr;
    }
    Dataset& ds = u2.WhgListMainFormIBQuery;
    // The dataset belongs to u2 and may still be open from an earlier call; closing it first makes
    // open run the select with the parameters set below.
    ds.close();
    ds.setParam(QStringLiteral("IONR"), m_vars.AktONR);
    ds.setParam(QStringLiteral("IENR"), enr);
    ds.open();
    QString text;
    // The second test catches the -1 that NachbarNummer returns for a house without units.
    if (ds.isEmpty() || enr < 1) {
        text = kKeineWohnung;
        m_vars.AnzWohnungen = 0;
        m_vars.AktENR = 0;
    } else {
        m_vars.AktENR = enr;
        text = ds.text(QStringLiteral("BEZEICHNUNG")) + QStringLiteral(", ") + ds.text(QStringLiteral("NAME"));
    }
    ds.close();
    return text;
}

// The search excludes nr itself, so it also works after that row has been deleted. With units 2, 5
// and 9, nr 5 gives 2, and nr 2 has nothing below it and gives 5.
int CurrentHouse::NachbarNummer(int nr, bool haus) const
{
    const SqlParams p = haus ? SqlParams{{QStringLiteral("NR"), nr}}
                             : SqlParams{{QStringLiteral("NR"), nr}, {QStringLiteral("ONR"), m_vars.AktONR}};
    QVariant v;
    if (haus) {
        v = m_db.scalar(QStringLiteral("select max(ONR) from objekte where ONR>0 and ONR<:NR"), p);
        // max over no rows yields one NULL value rather than no row, so isNull decides whether to
        // look upwards.
        if (v.isNull())
            v = m_db.scalar(QStringLiteral("select min(ONR) from objekte where ONR>0 and ONR>:NR"), p);
    } else {
        v = m_db.scalar(QStringLiteral("select max(ENR) from wohnung where ONR=:ONR and ENR<:NR"), p);
        if (v.isNull())
            v = m_db.scalar(QStringLiteral("select min(ENR) from wohnung where ONR=:ONR and ENR>:NR"), p);
    }
    return v.isNull() ? -1 : v.toInt();
}

}
