#include "core/MailStore.h"
#include "core/SmtpVersand.h"
#include "core/TVars.h"
#include "core/IniFile.h"
#include "core/db/Database.h"
#include "core/db/Dataset.h"

#include <QLoggingCategory>
#include <stdexcept>

Q_LOGGING_CATEGORY(lcAnmeldung, "domv.anmeldung")

namespace domv {
namespace {
Dataset*& kontenTabelle()
{
    static Dataset* tabelle = nullptr;
    return tabelle;
}

void standardOrdnerAnlegen()
{
    try {
        MailStore::standardOrdnerAnlegen(EMailPfad);
    } catch (const std::runtime_error& e) {
        qCWarning(lcAnmeldung) << "mail folder cannot be created:" << e.what();
    }
}

QString text(const Query& q, const char* column)
{
    return q.value(QString::fromLatin1(column)).toString().trimmed();
}
}

QString TVars::LoadVerwalter(int verwNr, int mitarbeiterId, Database& db)
{
    AktVerwNr = verwNr;
    {
        Query q(db, QStringLiteral("select * from verwalter where NR=:NR"));
        q.bind(QStringLiteral("NR"), verwNr);
        q.exec();
        if (q.next()) {
            VerwName = text(q, "VERWNAME");
            VerwFirma = text(q, "VERWFIRMA");
            VerwStr = text(q, "VERWSTR");
            VerwOrt = text(q, "VERWORT");
            VerwTel = text(q, "VERWTEL");
            VerwFax = text(q, "VERWFAX");
            VerwSteuerNummer = text(q, "STEUERNUMMER");
            VerwFinanzamt = text(q, "FINANZAMT");
            FaxServer = text(q, "FAXSERVER");
            AlleObjekte = q.value(QStringLiteral("ALLEOBJEKTEZEIGEN")).toInt() == 1 ? 1 : 0;
            if (!IstMitarbeiter || mitarbeiterId <= 0) {
                // Without staff log-in the administrator's row carries the mail settings.
                LoginName = text(q, "LOGINNAME");
                VerwMail = text(q, "VERWMAIL");
                // No Outlook: a "J" counts as "N", the own mail client serves everyone.
                MailOutlook = false;
                SmtpAnmeldung = text(q, "MAILLOGIN") == QLatin1String("J");
                SmtpHost = text(q, "MAILSERVER");
                SmtpBenutzer = text(q, "MAILBENUTZER");
                SmtpPasswort = q.value(QStringLiteral("MAILPASSWORT")).toString();
                SmtpPort = q.value(QStringLiteral("MAILPORT")).toInt();
            }
        }
    }
    hausUndEinheitPruefen(db);
    if (IstMitarbeiter && mitarbeiterId > 0) {
        AktMitarbeiterID = mitarbeiterId;
        if (mitarbeiterLesen(db, true)) {
            standardOrdnerAnlegen();
            kontenLaden(db, false);
        }
    }
    MailSchalterSetzen();
    aktuellesHausSicherstellen(db);
    return LoginName;
}

void TVars::hausUndEinheitPruefen(Database& db)
{
    QList<int> haeuser;
    {
        Query q(db, AlleObjekte ? QStringLiteral("select onr from objekte")
                                : QStringLiteral("select onr from objekte where verwnr=:verwnr"));
        if (!AlleObjekte)
            q.bind(QStringLiteral("verwnr"), AktVerwNr);
        q.exec();
        while (q.next())
            haeuser << q.value(0).toInt();
    }
    if (!haeuser.isEmpty() && !haeuser.contains(AktONR))
        AktONR = haeuser.first();
    QList<int> einheiten;
    Query w(db, QStringLiteral("select enr from wohnung where onr=:onr"));
    w.bind(QStringLiteral("onr"), AktONR);
    w.exec();
    while (w.next())
        einheiten << w.value(0).toInt();
    if (!einheiten.isEmpty() && !einheiten.contains(AktENR))
        AktENR = einheiten.first();
}

void TVars::aktuellesHausSicherstellen(Database& db)
{
    Query q(db, QStringLiteral("select onr from objekte where ONR=:ONR"));
    q.bind(QStringLiteral("ONR"), AktONR);
    q.exec();
    if (q.next())
        return;
    q.close();
    Query erstes(db, QStringLiteral("select onr from objekte where ONR<>0 and VERWNR=:VERWNR order by onr"));
    erstes.bind(QStringLiteral("VERWNR"), AktVerwNr);
    erstes.exec();
    AktONR = erstes.next() ? erstes.value(0).toInt() : -1;
}

bool TVars::mitarbeiterLesen(Database& db, bool mitQuickTexten)
{
    Query m(db, QStringLiteral("select name, vorname, loginname, zugriff, mailoutlook, email, emailpfad, quicktext "
                               "from mitarbeiter where ID=:ID"));
    m.bind(QStringLiteral("ID"), AktMitarbeiterID);
    m.exec();
    if (!m.next())
        return false;
    LoginName = text(m, "LOGINNAME");
    MitarbeiterZugriff = m.value(QStringLiteral("ZUGRIFF")).toInt();
    MitarbeiterName = (text(m, "VORNAME") + u' ' + text(m, "NAME")).trimmed();
    MailOutlook = false; // no Outlook here: a stored "J" counts as "N"
    VerwMail = text(m, "EMAIL");
    EMailPfad = text(m, "EMAILPFAD");
    if (mitQuickTexten) {
        QuickTexteEMail.clear();
        QuickTexteAnruf.clear();
        QuickTexteVorgang.clear();
        QString quick = m.value(QStringLiteral("QUICKTEXT")).toString();
        quick.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
        for (const QString& zeile : quick.split(u'\n')) {
            if (zeile.isEmpty())
                continue;
            const QString rest = zeile.mid(1);
            switch (zeile.at(0).unicode()) {
            case u'1':
                QuickTexteEMail << rest;
                break;
            case u'2':
                QuickTexteAnruf << rest;
                break;
            case u'3':
                QuickTexteVorgang << rest;
                break;
            default:
                break;
            }
        }
    }
    return true;
}

void TVars::MailSchalterSetzen()
{
    // A stored Outlook choice sends through the SMTP account as well, so both
    // switches follow the account.
    EMailMoeglich = !SmtpHost.trimmed().isEmpty();
    FaxMoeglich = EMailMoeglich && !FaxServer.trimmed().isEmpty();
}

void TVars::kontenLaden(Database& db, bool zurueckschreiben)
{
    SmtpHost.clear();
    SmtpBenutzer.clear();
    SmtpPasswort.clear();
    SmtpPort = 0;
    SmtpTLS = 0;
    SmtpAnmeldung = false;
    SmtpSignatur.clear();
    const QString schluessel = QStringLiteral("CRM_MAIL_KONTO_") + QString::number(AktMitarbeiterID);
    IniFile ini(DomvIniFileName());
    const int gespeichert = ini.readString(QStringLiteral("Voreinstellungen"), schluessel, QStringLiteral("-1")).toInt();
    // The stored account, else the one whose address the staff member sends
    // from, else the first.
    int gewaehlt = -1;
    bool gefunden = false;
    {
        Query k(db, QStringLiteral("select ID, EMAIL from email_konten where MITARBEITER_ID=:ID order by ID"));
        k.bind(QStringLiteral("ID"), AktMitarbeiterID);
        k.exec();
        int adressKonto = -1;
        int erstes = -1;
        while (k.next()) {
            const int id = k.value(0).toInt();
            if (erstes < 0)
                erstes = id;
            if (id == gespeichert)
                gefunden = true;
            if (adressKonto < 0 && !VerwMail.isEmpty() && text(k, "EMAIL").compare(VerwMail, Qt::CaseInsensitive) == 0)
                adressKonto = id;
        }
        gewaehlt = gefunden ? gespeichert : (adressKonto >= 0 ? adressKonto : erstes);
    }
    Query k(db, QStringLiteral("select * from email_konten where MITARBEITER_ID=:ID order by ID"));
    k.bind(QStringLiteral("ID"), AktMitarbeiterID);
    k.exec();
    CopyMailAccounts(k, mailKontenTabelle(), gewaehlt);
    if (zurueckschreiben && !gefunden && gewaehlt >= 0)
        ini.writeString(QStringLiteral("Voreinstellungen"), schluessel, QString::number(gewaehlt));
}

void TVars::setMailKontenTabelle(Dataset* table)
{
    kontenTabelle() = table;
}

Dataset* TVars::mailKontenTabelle()
{
    return kontenTabelle();
}

void TVars::CopyMailAccounts(Query& query, Dataset* tabelle, int chosenId)
{
    static const QStringList spalten = {
        QStringLiteral("ID"),       QStringLiteral("MITARBEITER_ID"), QStringLiteral("ISPOP3"),
        QStringLiteral("HOST"),     QStringLiteral("PASS"),           QStringLiteral("PORT"),
        QStringLiteral("USERNAME"), QStringLiteral("USETLS"),         QStringLiteral("EMAIL"),
        QStringLiteral("SMTP"),     QStringLiteral("SMTP_PORT"),      QStringLiteral("AUF_SERVER_BELASSEN"),
        QStringLiteral("AUF_SERVER_BELASSEN_TAGE"), QStringLiteral("NAME"), QStringLiteral("SIGNATUR")};
    if (tabelle) {
        tabelle->close();
        tabelle->defineFields(spalten);
        tabelle->open();
    }
    AnzEMailKonten = 0;
    while (query.next()) {
        ++AnzEMailKonten;
        // The password stays protected; the sender opens it to connect.
        const QString kennwort = query.value(QStringLiteral("PASS")).toString();
        if (query.value(QStringLiteral("ID")).toInt() == chosenId) {
            const QString adresse = text(query, "EMAIL");
            if (!adresse.isEmpty())
                VerwMail = adresse;
            SmtpHost = text(query, "SMTP");
            SmtpPort = query.value(QStringLiteral("SMTP_PORT")).toInt();
            SmtpBenutzer = SmtpVersand::anmeldename(text(query, "USERNAME"), adresse);
            SmtpPasswort = kennwort;
            SmtpTLS = query.value(QStringLiteral("USETLS")).toInt();
            SmtpAnmeldung = SmtpVersand::mitAnmeldung(kennwort);
            SmtpSignatur = query.value(QStringLiteral("SIGNATUR")).toString();
        }
        if (tabelle) {
            tabelle->append();
            for (const QString& f : spalten)
                tabelle->setValue(f, query.value(f));
            tabelle->post();
        }
    }
    if (tabelle)
        tabelle->first();
}

void TVars::LoadUserMailSettings(Database& db)
{
    if (AktMitarbeiterID <= 0)
        return;
    if (!mitarbeiterLesen(db, false))
        return;
    standardOrdnerAnlegen();
    kontenLaden(db, true);
    MailSchalterSetzen();
}

}
