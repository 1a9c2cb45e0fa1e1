#include "masterdata/Mitarbeiter.h"
#include "core/Messages.h"
#include "core/Passwords.h"
#include "core/TVarsRoutines.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <vector>

Q_LOGGING_CATEGORY(lcMitarbeiter, "domv.mitarbeiter")

namespace domv::Mitarbeiter {

int neu(Database& db, const QString& userDatenPfad)
{
    const int id = int(db.genId(QStringLiteral("MITARBEITER_ID_GEN")));
    db.execute(QStringLiteral("insert into MITARBEITER (ID, NAME, VORNAME, ZUGRIFF, EMAILPFAD) "
                              "values (:ID, :NAME, :VORNAME, 2, :PFAD)"),
               {{QStringLiteral("ID"), id},
                {QStringLiteral("NAME"), kPlatzhalterName},
                {QStringLiteral("VORNAME"), kPlatzhalterName},
                {QStringLiteral("PFAD"), standardMailOrdner(userDatenPfad, id)}});
    return id;
}

QString standardMailOrdner(const QString& userDatenPfad, int id)
{
    QString basis = userDatenPfad;
    if (!basis.isEmpty() && !basis.endsWith(u'/'))
        basis += u'/';
    return basis + QStringLiteral("EMail/") + QString::number(id) + u'/';
}

QString mailOrdnerAnlegen(const QString& eingabe, QString* fehler)
{
    QString pfad = QDir::fromNativeSeparators(eingabe.trimmed());
    if (!pfad.endsWith(u'/'))
        pfad += u'/';
    if (!QDir().mkpath(pfad)) {
        if (fehler)
            *fehler = QStringLiteral("Der Ordner:\r\r") + QDir::toNativeSeparators(pfad)
                + QStringLiteral("\r\rkann nicht angelegt werden. Bitte wählen Sie einen anderen Ordner aus.");
        return {};
    }
    return pfad;
}

namespace {
QString idmBedingung()
{
    QStringList teile;
    for (int n = 1; n <= 12; ++n)
        teile << QStringLiteral("IDM%1=:ID").arg(n);
    return QStringLiteral("(") + teile.join(QStringLiteral(" or ")) + QStringLiteral(")");
}
}

std::array<int, 4> CRMVerweiseZaehlen(Database& db, int id)
{
    std::array<int, 4> anzahl{};
    for (size_t i = 0; i < kCRMTabellen.size(); ++i)
        anzahl[i] = db.scalar(QStringLiteral("select count(*) from %1 where %2").arg(QLatin1String(kCRMTabellen[i]), idmBedingung()),
                              {{QStringLiteral("ID"), id}})
                        .toInt();
    return anzahl;
}

LoeschPruefung loeschenPruefen(Database& db, int id, int angemeldeteId)
{
    LoeschPruefung p;
    {
        Query q(db, QStringLiteral("select NAME, VORNAME, EMAILPFAD from MITARBEITER where ID=:ID"));
        q.bind(QStringLiteral("ID"), id);
        q.exec();
        if (q.next()) {
            p.name = u'"' + q.value(0).toString().trimmed() + u' ' + q.value(1).toString().trimmed() + u'"';
            p.emailPfad = q.value(2).toString().trimmed();
        }
    }
    if (id == angemeldeteId) {
        p.ergebnis = LoeschPruefung::Angemeldet;
        return p;
    }
    std::vector<int> verwaltungen;
    {
        Query q(db, QStringLiteral("select verw_id from verw_mitarbeiter where mitarbeiter_id=:ID order by verw_id"));
        q.bind(QStringLiteral("ID"), id);
        q.exec();
        while (q.next())
            verwaltungen.push_back(q.value(0).toInt());
    }
    for (int v : verwaltungen) {
        const int anz = db.scalar(QStringLiteral("select count(*) from verw_mitarbeiter where verw_id=:ID"), {{QStringLiteral("ID"), v}}).toInt();
        if (anz > 1)
            continue;
        Query q(db, QStringLiteral("select VERWNAME, VERWFIRMA from VERWALTER where NR=:NR"));
        q.bind(QStringLiteral("NR"), v);
        q.exec();
        if (q.next())
            p.verwaltung = q.value(0).toString().trimmed() + u' ' + q.value(1).toString().trimmed();
        p.ergebnis = LoeschPruefung::EinzigerMitarbeiter;
    }
    if (p.ergebnis != LoeschPruefung::Erlaubt)
        return p;
    if (!p.emailPfad.isEmpty()) {
        const QDir root(p.emailPfad);
        p.nachrichten = TVarsRoutines::CountMsgFiles(root.filePath(QStringLiteral("Posteingang")))
            + TVarsRoutines::CountMsgFiles(root.filePath(QStringLiteral("Gesendet")));
    }
    p.verweise = CRMVerweiseZaehlen(db, id);
    return p;
}

QString angemeldetText(const LoeschPruefung& p)
{
    return QStringLiteral("Der aktuell angemeldete Mitarbeiter ") + p.name
        + QStringLiteral(" kann nicht gelöscht werden. Sie können nur Mitarbeiter löschen, die nicht angemeldet sind.");
}

QString einzigerText(const LoeschPruefung& p)
{
    return QStringLiteral("Der Mitarbeiter kann nicht gelöscht werden, da er der einzige Mitarbeiter der Verwaltung ")
        + u'"' + p.verwaltung + u'"'
        + QStringLiteral(" ist. Pro Verwaltung muss mindestens ein Mitarbeiter angelegt sein.");
}

QString postfachFrage(const LoeschPruefung& p)
{
    if (p.nachrichten == 0)
        return QStringLiteral("Wenn Sie den Mitarbeiter ") + p.name
            + QStringLiteral(" löschen, werden auch alle E-Mail Postfächer dieses Mitarbeiters gelöscht. Fortfahren?");
    return QStringLiteral("Im Postfach des Mitarbeiters ") + p.name
        + QStringLiteral(" befinden sich noch E-Mails. Wenn Sie den Mitarbeiter löschen, werden auch alle Postfächer "
                         "dieses Mitarbeiters gelöscht. Fortfahren?");
}

QString verweiseFrage(const LoeschPruefung& p)
{
    static const char* const namen[] = {"Termine", "Aufgaben", "Vorgänge", "Anrufe"};
    QStringList teile;
    for (size_t i = 0; i < p.verweise.size(); ++i)
        if (p.verweise[i] > 0)
            teile << QString::fromUtf8(namen[i]) + QStringLiteral(" (") + QString::number(p.verweise[i]) + u')';
    if (teile.isEmpty())
        return {};
    return QStringLiteral("Es sind noch ") + teile.join(QStringLiteral(", ")) + QStringLiteral(" für den Mitarbeiter ") + p.name
        + QStringLiteral(" angelegt. Wenn Sie den Mitarbeiter löschen, wird die Zuordnung der Termine, Aufgaben, Anrufe, "
                         "Vorgänge zu diesem Mitarbeiter aufgehoben. Fortfahren?");
}

void loeschen(Database& db, int id, const QString& emailPfad)
{
    {
        UnitOfWork uow(db);
        for (const char* tabelle : {"TERMINE_CRM", "VORGANG", "AUFGABE", "ANRUF"})
            for (int n = 1; n <= 12; ++n)
                db.execute(QStringLiteral("update %1 set IDM%2 = null where IDM%2 = :ID").arg(QLatin1String(tabelle)).arg(n),
                           {{QStringLiteral("ID"), id}});
        db.execute(QStringLiteral("delete from MITARBEITER where ID=:ID"), {{QStringLiteral("ID"), id}});
        uow.commit();
    }
    if (!emailPfad.isEmpty() && QFileInfo(emailPfad).isDir() && !TVarsRoutines::DeleteToRecycleBin(emailPfad))
        qCWarning(lcMitarbeiter) << "the mail folder of a deleted staff member stays where it is:" << emailPfad;
}

bool zuordnen(Database& db, int verwId, int mitarbeiterId)
{
    const SqlParams p{{QStringLiteral("V"), verwId}, {QStringLiteral("M"), mitarbeiterId}};
    if (db.scalar(QStringLiteral("select 1 from verw_mitarbeiter where verw_id=:V and mitarbeiter_id=:M"), p).isValid())
        return false;
    UnitOfWork uow(db);
    db.execute(QStringLiteral("insert into VERW_MITARBEITER (VERW_ID, MITARBEITER_ID) values (:V, :M)"), p);
    uow.commit();
    return true;
}

bool zuordnungAufheben(Database& db, int verwId, int mitarbeiterId)
{
    if (db.scalar(QStringLiteral("select count(*) from verw_mitarbeiter where verw_id=:V"), {{QStringLiteral("V"), verwId}}).toInt() < 2)
        return false;
    UnitOfWork uow(db);
    db.execute(QStringLiteral("delete from VERW_MITARBEITER where VERW_ID=:V and MITARBEITER_ID=:M"),
               {{QStringLiteral("V"), verwId}, {QStringLiteral("M"), mitarbeiterId}});
    uow.commit();
    return true;
}

std::optional<Fehler> speichernPruefen(const Eingaben& e)
{
    if (e.loginName.trimmed().isEmpty())
        return Fehler{kMsgNamenskuerzel, Fehler::Namenskuerzel};
    if (e.kennwortJa && !e.kennwortGesetzt)
        return Fehler{kMsgKennwortEingeben, Fehler::KennwortButton};
    if (e.outlook && e.email.trimmed().isEmpty())
        return Fehler{kMsgOutlookEMail, Fehler::EMail};
    return std::nullopt;
}

QString ordnerHinweis(const QString& alt, const QString& neu)
{
    return QStringLiteral("Falls Sie schon E-Mails in den alten Ordner:\r\r") + alt + QStringLiteral("\r\r")
        + QStringLiteral("abgeholt haben, können Sie den alten Ordner in den neuen Ordner:") + QStringLiteral("\r\r") + neu
        + QStringLiteral("\r\r") + QStringLiteral("mit dem Datei-Explorer umkopieren (integrieren)");
}

void StartKennwort::anzeigen(const QString& gespeichert)
{
    m_wert = gespeichert.trimmed().isEmpty() ? QString() : gespeichert;
    m_ja = !m_wert.isEmpty();
}

bool StartKennwort::altesBestaetigen()
{
    if (MsgDlg(kMsgAltesKennwort, MsgKind::Information, MsgButton::OK | MsgButton::Cancel) != mrOk)
        return false;
    return altesKennwortPruefen && altesKennwortPruefen(m_wert);
}

bool StartKennwort::neinWaehlen()
{
    // Taking a password away needs it, as changing it does.
    if (!m_wert.isEmpty() && !altesBestaetigen()) {
        m_ja = true;
        return false;
    }
    m_ja = false;
    m_wert.clear();
    return true;
}

bool StartKennwort::aendern()
{
    if (!m_wert.isEmpty() && !altesBestaetigen())
        return false;
    if (!neuesKennwortAbfragen)
        return false;
    const std::optional<QString> neu = neuesKennwortAbfragen();
    if (!neu)
        return false;
    m_wert = Kennwort::schuetzen(*neu);
    m_ja = true;
    return true;
}

}
