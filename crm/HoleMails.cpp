#include "crm/HoleMails.h"
#include "core/MailKennwort.h"
#include "core/MailStore.h"
#include "core/Pop3Abruf.h"
#include "core/db/Database.h"

#include <QFileInfo>
#include <QLocale>
#include <QSet>

namespace domv {

namespace {
// Messages of this size or more show their size while they come in.
constexpr qint64 kGrosseNachricht = 1024000;
}

HoleMails::HoleMails(int mitarbeiterId, QString mailPfad, QList<MailKontoKopie> konten, QList<MailAbsender> absender,
                     QString schluessel, QDate heute)
    : m_mitarbeiterId(mitarbeiterId)
    , m_eingang(MailStore::ordnerPfad(mailPfad, MailStore::kPosteingang))
    , m_konten(std::move(konten))
    , m_absender(std::move(absender))
    , m_schluessel(std::move(schluessel))
    , m_heute(heute)
{
}

void HoleMails::meldung(const QString& text) const
{
    if (status)
        status(text);
}

bool HoleMails::loeschenLaut(const MailKontoKopie& konto, const QDateTime& datum) const
{
    if (konto.belassen == QLatin1String("N"))
        return true;
    if (konto.belassen != QLatin1String("J") || konto.tage <= 0 || !datum.isValid())
        return false;
    return datum < QDateTime(m_heute.addDays(-konto.tage), QTime(0, 0));
}

QString HoleMails::idVon(const QByteArray& nachricht, const MailStore::Kopf* gelesen)
{
    const QString messageId = gelesen ? gelesen->messageId : MailStore::kopfLesen(nachricht).messageId;
    const QString id = MailStore::MsgIdToFileName(messageId);
    return id.isEmpty() ? MailStore::ersatzId(nachricht) : id;
}

void HoleMails::Execute()
{
    AnzNeu = 0;
    FehlerText.clear();
    zeilen.clear();
    for (const MailKontoKopie& konto : std::as_const(m_konten)) {
        if (konto.ispop3 != QLatin1String("J"))
            continue;
        if (m_konten.size() > 1)
            meldung(QStringLiteral("Nachrichten für <") + konto.email + QStringLiteral("> werden vom Server abgeholt..."));
        int neu = 0;
        const std::optional<QString> grund = kontoAbrufen(konto, neu);
        if (!grund) {
            AnzNeu += neu;
            continue;
        }
        QString fehler = *grund;
        if (fehler.isEmpty())
            fehler = QStringLiteral("Daten des E-Mail Kontos überprüfen");
        if (!FehlerText.isEmpty())
            FehlerText += QStringLiteral("\r\r");
        FehlerText += fehler + QStringLiteral(" (Konto: ") + konto.email + u')';
    }
    if (AnzNeu > 0 && !MailStore::gesIndexSpeichern(m_eingang + MailStore::kGesIndexDatei, m_ids)) {
        if (!FehlerText.isEmpty())
            FehlerText += QStringLiteral("\r\r");
        FehlerText += QStringLiteral("Die Liste der abgeholten Nachrichten konnte nicht gespeichert werden.");
    }
    if (AnzNeu == 0)
        schlussText = QStringLiteral("Keine neuen Nachrichten auf dem Server.");
    else if (AnzNeu == 1)
        schlussText = QStringLiteral("Sie haben 1 neue Nachricht.");
    else
        schlussText = QStringLiteral("Sie haben %1 neue Nachrichten.").arg(AnzNeu);
    meldung(schlussText);
}

std::optional<QString> HoleMails::kontoAbrufen(const MailKontoKopie& konto, int& neu)
{
    Pop3Abruf pop({konto.host.trimmed(), konto.port, konto.benutzer.trimmed(),
                   MailKennwort::lesen(konto.kennwortGespeichert, m_schluessel), konto.tls});
    const std::optional<QList<qint64>> groessen = pop.liste();
    if (!groessen)
        return pop.fehler();
    const int n = int(groessen->size());
    if (n == 0)
        return std::nullopt;
    if (!m_idsGelesen) {
        m_idsGelesen = true;
        const QString datei = m_eingang + MailStore::kGesIndexDatei;
        if (QFileInfo::exists(datei))
            m_ids = MailStore::gesIndexLaden(datei);
        for (const QString& id : std::as_const(m_ids))
            m_idsKlein.insert(id.toLower());
    }

    // Header pass: what is new, what goes from the server.
    QList<int> neue, loeschen;
    QHash<int, QString> ids;
    QSet<QString> indiesemLauf; // a message twice on the server comes once
    for (int i = 1; i <= n; ++i) {
        const std::optional<QByteArray> kopf = pop.kopf(i);
        if (!kopf)
            return pop.fehler();
        const MailStore::Kopf k = MailStore::kopfLesen(*kopf);
        if (loeschenLaut(konto, k.datum))
            loeschen << i;
        const QString id = idVon(*kopf, &k);
        ids.insert(i, id);
        if (!m_idsKlein.contains(id.toLower()) && !indiesemLauf.contains(id.toLower())) {
            indiesemLauf.insert(id.toLower());
            ++neu;
            neue << i;
        }
    }

    // Download pass: a message that fails is skipped and comes again next time.
    QSet<int> gespeichert;
    int k = 0;
    const QLocale deutsch(QLocale::German, QLocale::Germany);
    for (int i : std::as_const(neue)) {
        ++k;
        const qint64 groesse = groessen->at(i - 1);
        QString text = QStringLiteral("Hole Nachricht %1 von %2").arg(k).arg(neu);
        if (groesse >= kGrosseNachricht)
            text += QStringLiteral(" (") + deutsch.toString(groesse / 1024) + QStringLiteral(" KB)");
        meldung(text);
        std::optional<QByteArray> geholt = pop.nachricht(i);
        if (!geholt)
            continue;
        const QString id = ids.value(i);
        // In a new session the number may name another message: it must be the one of the header pass.
        if (pop.neuVerbunden() && idVon(*geholt) != id)
            continue;
        QByteArray nachricht = *geholt;
        // A sender must not set state, category or case of its own message.
        MailStore::crmHeaderEntfernen(nachricht);
        const MailStore::Kopf kopf = MailStore::kopfLesen(nachricht);
        if (!kopf.gelesen)
            continue;
        const MailAbsender* gefunden = nullptr;
        for (const MailAbsender& a : std::as_const(m_absender))
            if (!kopf.vonAdresse.isEmpty() && a.email.trimmed().compare(kopf.vonAdresse, Qt::CaseInsensitive) == 0) {
                gefunden = &a;
                break;
            }
        int onr = 0, bknr = 0, eknr = 0, kknr = 0;
        if (gefunden) {
            if (gefunden->typ == 1) {
                onr = gefunden->onr;
                bknr = gefunden->knr;
            } else if (gefunden->typ == 3)
                kknr = gefunden->id;
            else if (gefunden->typ == 4)
                eknr = gefunden->id;
            MailStore::crmHeaderSetzen(nachricht, QStringLiteral("ONR"), onr);
            MailStore::crmHeaderSetzen(nachricht, QStringLiteral("BKNR"), bknr);
            MailStore::crmHeaderSetzen(nachricht, QStringLiteral("EKNR"), eknr);
            MailStore::crmHeaderSetzen(nachricht, QStringLiteral("KKNR"), kknr);
        }
        const QString datei = m_eingang + id + QStringLiteral(".msg");
        if (!MailStore::nachrichtSpeichern(datei, nachricht))
            continue;
        QStringList row(MailStore::Index::spalten().size());
        const auto setzen = [&](const char* spalte, const QString& wert) {
            row[MailStore::Index::spalten().indexOf(QString::fromLatin1(spalte))] = wert;
        };
        setzen("DATUM", MailStore::datumText(kopf.datum));
        setzen("STATUS", QStringLiteral("0"));
        setzen("BETREFF", kopf.betreff);
        setzen("VON", kopf.von);
        setzen("GROESSE", QString::number(MailStore::groesseKB(QFileInfo(datei).size())));
        setzen("ANHANG_ANZ", QString::number(kopf.anhaenge));
        setzen("AN", kopf.an);
        setzen("PRIORITAET", QStringLiteral("0"));
        setzen("ID_MITARBEITER", QString::number(m_mitarbeiterId));
        if (gefunden) {
            setzen("ONR", QString::number(onr));
            setzen("BKNR", QString::number(bknr));
            setzen("EKNR", QString::number(eknr));
            setzen("KKNR", QString::number(kknr));
        }
        setzen("MSG_ID", id);
        for (QString& w : row)
            w = w.replace(u'\t', u' ').replace(u'\r', u' ').replace(u'\n', u' ').left(255);
        zeilen << row;
        m_ids << id;
        m_idsKlein.insert(id.toLower());
        gespeichert.insert(i);
    }

    // Delete pass. A new message is deleted only when its file was stored in this run.
    for (int i : std::as_const(loeschen)) {
        if (neue.contains(i) && !gespeichert.contains(i))
            continue;
        // After a new session a number is deleted only when it still names the same message.
        if (pop.neuVerbunden()) {
            const std::optional<QByteArray> kopf = pop.kopf(i);
            if (!kopf)
                return pop.fehler();
            if (idVon(*kopf) != ids.value(i))
                continue;
        }
        if (!pop.loeschen(i))
            return pop.fehler();
    }
    pop.trennen();
    return std::nullopt;
}

QList<MailKontoKopie> HoleMails::kontenLesen(Database& db, int mitarbeiterId)
{
    QList<MailKontoKopie> konten;
    Query q(db, QStringLiteral("select ISPOP3, EMAIL, HOST, PORT, USERNAME, PASS, USETLS, AUF_SERVER_BELASSEN, "
                               "AUF_SERVER_BELASSEN_TAGE from EMAIL_KONTEN where MITARBEITER_ID=:ID order by ID"));
    q.bind(QStringLiteral("ID"), mitarbeiterId);
    q.exec();
    while (q.next()) {
        MailKontoKopie k;
        k.ispop3 = q.value(QStringLiteral("ISPOP3")).toString().trimmed();
        k.email = q.value(QStringLiteral("EMAIL")).toString().trimmed();
        k.host = q.value(QStringLiteral("HOST")).toString().trimmed();
        k.port = q.value(QStringLiteral("PORT")).toInt();
        k.benutzer = q.value(QStringLiteral("USERNAME")).toString().trimmed();
        k.kennwortGespeichert = q.value(QStringLiteral("PASS")).toString();
        k.tls = q.value(QStringLiteral("USETLS")).toInt();
        k.belassen = q.value(QStringLiteral("AUF_SERVER_BELASSEN")).toString().trimmed();
        k.tage = q.value(QStringLiteral("AUF_SERVER_BELASSEN_TAGE")).toInt();
        konten << k;
    }
    return konten;
}

QList<MailAbsender> HoleMails::absenderLesen(Database& db)
{
    // The first match wins: tenants, then contacts, then owner persons, each by key.
    QList<MailAbsender> liste;
    Query q(db, QStringLiteral("select BEMAIL as EMAIL, ONR, KNR, 1 as TYP, ID from BEWOHNER where BEMAIL is not null and BEMAIL <> '' "
                               "union all "
                               "select EMAIL, cast(null as integer), cast(null as integer), 3, KNR from LIEFERAN "
                               "where EMAIL is not null and EMAIL <> '' "
                               "union all "
                               "select EEMAIL, cast(null as integer), cast(null as integer), 4, EIGNR from EIGADR "
                               "where EIGNR <> -1 and EEMAIL is not null and EEMAIL <> '' "
                               "order by 4, 5"));
    q.exec();
    while (q.next())
        liste << MailAbsender{q.value(0).toString().trimmed(), q.value(3).toInt(), q.value(1).toInt(), q.value(2).toInt(),
                              q.value(4).toInt()};
    return liste;
}

HoleMailsThread::HoleMailsThread(HoleMails arbeit, QObject* parent) : QThread(parent), m_arbeit(std::move(arbeit)) {}

void HoleMailsThread::run()
{
    m_arbeit.status = [this](const QString& text) { emit statusText(text); };
    m_arbeit.Execute();
    m_arbeit.status = {};
}

}
