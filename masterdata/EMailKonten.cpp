#include "masterdata/EMailKonten.h"
#include "core/SmtpVersand.h"
#include "core/MailKennwort.h"
#include "core/MailStore.h"
#include "core/TVars.h"
#include "core/TVarsRoutines.h"
#include "core/db/Dataset.h"
#include "core/db/UnitOfWork.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcEMailKonten, "domv.emailkonten")

namespace domv::EMailKonten {
namespace {

bool passt(const QString& adresse, const QString& konto)
{
    return TVarsRoutines::MailAddrOnly(adresse).compare(konto, Qt::CaseInsensitive) == 0;
}

int ordnerBereinigen(const QDir& ordner, const QString& konto, QStringList& ids)
{
    int entfernt = 0;
    for (const QString& name : ordner.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QDir sub(ordner.filePath(name));
        const QString indexDatei = sub.filePath(MailStore::kIndexDatei);
        if (QFileInfo::exists(indexDatei)) {
            MailStore::Index index;
            index.laden(indexDatei);
            bool geaendert = false;
            for (int i = index.anzahl() - 1; i >= 0; --i) {
                if (!passt(index.wert(i, QStringLiteral("VON")), konto) && !passt(index.wert(i, QStringLiteral("AN")), konto))
                    continue;
                const QString msgId = index.wert(i, QStringLiteral("MSG_ID"));
                const QString datei = sub.filePath(msgId + QStringLiteral(".msg"));
                if (!msgId.isEmpty() && QFileInfo::exists(datei) && !QFile::remove(datei))
                    qCWarning(lcEMailKonten) << "message file stays:" << datei;
                for (int k = ids.size() - 1; k >= 0; --k)
                    if (ids[k].compare(msgId, Qt::CaseInsensitive) == 0)
                        ids.removeAt(k);
                index.entfernen(i);
                geaendert = true;
                ++entfernt;
            }
            if (geaendert && !index.speichern(indexDatei))
                qCWarning(lcEMailKonten) << "index cannot be written:" << indexDatei;
        }
        entfernt += ordnerBereinigen(sub, konto, ids);
    }
    return entfernt;
}

}

void neueWerte(Dataset& konten, int mitarbeiterId, int id)
{
    konten.setValue(QStringLiteral("ID"), id);
    konten.setValue(QStringLiteral("MITARBEITER_ID"), mitarbeiterId);
    konten.setValue(QStringLiteral("ISPOP3"), QStringLiteral("J"));
    konten.setValue(QStringLiteral("PORT"), 110);
    konten.setValue(QStringLiteral("USETLS"), 1);
    konten.setValue(QStringLiteral("SMTP_PORT"), 25);
    konten.setValue(QStringLiteral("AUF_SERVER_BELASSEN"), QStringLiteral("N"));
    konten.setValue(QStringLiteral("AUF_SERVER_BELASSEN_TAGE"), 7);
}

int kontoMailsLoeschen(const QString& mailPfad, const QString& kontoEmail)
{
    if (mailPfad.isEmpty() || !QFileInfo(mailPfad).isDir() || kontoEmail.trimmed().isEmpty())
        return 0;
    const QDir root(mailPfad);
    const QString gesIndex = root.filePath(MailStore::kPosteingang + u'/' + MailStore::kGesIndexDatei);
    const bool vorhanden = QFileInfo::exists(gesIndex);
    QStringList ids = vorhanden ? MailStore::gesIndexLaden(gesIndex) : QStringList();
    const int entfernt = ordnerBereinigen(root, kontoEmail.trimmed(), ids);
    if ((vorhanden || !ids.isEmpty()) && !MailStore::gesIndexSpeichern(gesIndex, ids))
        qCWarning(lcEMailKonten) << "fetched-id list cannot be written:" << gesIndex;
    return entfernt;
}

void entfernen(Database& db, int kontoId, const QString& mailPfad, const QString& kontoEmail)
{
    kontoMailsLoeschen(mailPfad, kontoEmail);
    UnitOfWork uow(db);
    db.execute(QStringLiteral("delete from EMAIL_KONTEN where ID=:ID"), {{QStringLiteral("ID"), kontoId}});
    uow.commit();
}

bool testMailSenden(const Dataset& konten, const QString& ersatzAdresse, QString* fehler, const QString& betreff)
{
    if (!Vars)
        return false;
    TVars& v = *Vars;
    // The test must not change what the logged-in user sends with.
    struct Sichern {
        TVars& v;
        QString host = v.SmtpHost, benutzer = v.SmtpBenutzer, passwort = v.SmtpPasswort, absender = v.VerwMail;
        int port = v.SmtpPort, tls = v.SmtpTLS;
        bool anmeldung = v.SmtpAnmeldung;
        ~Sichern()
        {
            v.SmtpHost = host;
            v.SmtpBenutzer = benutzer;
            v.SmtpPasswort = passwort;
            v.VerwMail = absender;
            v.SmtpPort = port;
            v.SmtpTLS = tls;
            v.SmtpAnmeldung = anmeldung;
        }
    } sichern{v};
    const QString adresse = konten.value(QStringLiteral("EMAIL")).toString().trimmed();
    v.VerwMail = adresse.isEmpty() ? ersatzAdresse.trimmed() : adresse;
    v.SmtpHost = konten.value(QStringLiteral("SMTP")).toString().trimmed();
    v.SmtpPort = konten.value(QStringLiteral("SMTP_PORT")).toInt();
    v.SmtpTLS = konten.value(QStringLiteral("USETLS")).toInt();
    v.SmtpBenutzer = SmtpVersand::anmeldename(konten.value(QStringLiteral("USERNAME")).toString(), v.VerwMail);
    v.SmtpPasswort = konten.value(QStringLiteral("PASS")).toString();
    v.SmtpAnmeldung = SmtpVersand::mitAnmeldung(v.SmtpPasswort);
    v.MailFehlerListe.clear();
    const bool ok = v.SendEMail(betreff, kTestText, {v.VerwMail}, {}, 1, 1);
    if (!ok && fehler)
        *fehler = kTestFehler + QStringLiteral("\n\n") + v.MailFehlerListe.join(u'\n');
    v.MailFehlerListe.clear();
    return ok;
}

bool testMailEigenesKonto(QString* fehler)
{
    if (!Vars)
        return false;
    Vars->MailFehlerListe.clear();
    const bool ok = Vars->SendEMail(kTestBetreff, kTestText, {Vars->VerwMail}, {}, 1, 1);
    if (!ok && fehler)
        *fehler = kTestFehler + QStringLiteral("\n\n") + Vars->MailFehlerListe.join(u'\n');
    Vars->MailFehlerListe.clear();
    return ok;
}

}
