#include "core/MailKennwort.h"
#include "core/MailStore.h"
#include "core/TVars.h"
#include "core/db/Database.h"

#include <QLoggingCategory>
#include <stdexcept>

Q_LOGGING_CATEGORY(lcAnmeldung, "domv.anmeldung")

namespace domv {
namespace {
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
                SmtpPasswort = MailKennwort::lesen(q.value(QStringLiteral("MAILPASSWORT")).toString());
                SmtpPort = q.value(QStringLiteral("MAILPORT")).toInt();
                EMailMoeglich = !VerwMail.isEmpty();
            }
        }
    }
    if (IstMitarbeiter && mitarbeiterId > 0) {
        AktMitarbeiterID = mitarbeiterId;
        Query m(db, QStringLiteral("select NAME, VORNAME, LOGINNAME, ZUGRIFF from mitarbeiter where ID=:ID"));
        m.bind(QStringLiteral("ID"), mitarbeiterId);
        m.exec();
        if (m.next()) {
            LoginName = text(m, "LOGINNAME");
            MitarbeiterZugriff = m.value(QStringLiteral("ZUGRIFF")).toInt();
            MitarbeiterName = (text(m, "VORNAME") + u' ' + text(m, "NAME")).trimmed();
        }
        m.close();
        LoadUserMailSettings(db);
    }
    return LoginName;
}

void TVars::LoadUserMailSettings(Database& db)
{
    if (AktMitarbeiterID <= 0)
        return;
    QString eigeneAdresse;
    {
        Query m(db, QStringLiteral("select MAILOUTLOOK, EMAIL, EMAILPFAD from mitarbeiter where ID=:ID"));
        m.bind(QStringLiteral("ID"), AktMitarbeiterID);
        m.exec();
        if (!m.next())
            return;
        MailOutlook = false; // "J" counts as "N" (no Outlook)
        eigeneAdresse = text(m, "EMAIL");
        EMailPfad = text(m, "EMAILPFAD");
    }
    VerwMail = eigeneAdresse;
    EMailMoeglich = !eigeneAdresse.isEmpty();
    try {
        MailStore::standardOrdnerAnlegen(EMailPfad);
    } catch (const std::runtime_error& e) {
        qCWarning(lcAnmeldung) << "mail folder cannot be created:" << e.what();
    }

    AnzEMailKonten = 0;
    SmtpHost.clear();
    SmtpBenutzer.clear();
    SmtpPasswort.clear();
    SmtpPort = 0;
    SmtpTLS = 0;
    SmtpAnmeldung = false;
    Query k(db, QStringLiteral("select * from email_konten where MITARBEITER_ID=:ID order by ID"));
    k.bind(QStringLiteral("ID"), AktMitarbeiterID);
    k.exec();
    // The account whose address the staff member sends from, else the first one.
    bool standardGefunden = false;
    while (k.next()) {
        ++AnzEMailKonten;
        const bool standard = text(k, "EMAIL").compare(eigeneAdresse, Qt::CaseInsensitive) == 0;
        if (standardGefunden || (AnzEMailKonten > 1 && !standard))
            continue;
        standardGefunden = standard;
        SmtpHost = text(k, "SMTP");
        SmtpPort = k.value(QStringLiteral("SMTP_PORT")).toInt();
        SmtpBenutzer = text(k, "USERNAME");
        SmtpPasswort = MailKennwort::lesen(k.value(QStringLiteral("PASS")).toString());
        SmtpTLS = k.value(QStringLiteral("USETLS")).toInt();
        SmtpAnmeldung = !SmtpBenutzer.isEmpty();
    }
}

}
