#include "settlements/Beschluesse.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"
#include "core/report/RtfText.h"

#include <QTextDocument>

namespace domv::Beschluesse {

namespace {
const char* const kArtKurz[] = {"o. EV", "o. WV", "a.o. EV", "a.o. WV", "FSV", "Gericht", "Umlauf"};
const char* const kArtLang[] = {"o. EV     = Ordentliche Eigentümerversammlung  ",
                                "o. WV    = Ordentliche Wiederholungsversammlung ",
                                "a.o. EV   = Außerordentliche Eigentümerversammlung",
                                "a.o. WV = Außerordentliche Wiederholungsversammlung ",
                                "FSV       = Fortsetzungsversammlung ",
                                "Gericht  = Gerichtsentscheidung ",
                                "Umlauf   = Umlaufbeschluss"};
const char* const kStatus[] = {"Bestandskräftig", "Änderung",     "Angefochten",          "Aufgehoben", "Gelöscht",
                               "Keine Bedeutung", "Ungültig",     "Zurückgestellt",       "Angenommen", "Allstimmig angenommen",
                               "Mit qualifizierter Mehrheit angenommen", "Rechtskräftig", "Abgelehnt", "Ausgeführt"};

template <size_t N>
QString text(const char* const (&tabelle)[N], const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return {};
    bool ok = false;
    const int i = v.toInt(&ok);
    return ok && i >= 0 && i < int(N) ? QString::fromUtf8(tabelle[i]) : QString();
}
}

QString artKurz(const QVariant& art) { return text(kArtKurz, art); }
QString artLang(int art) { return text(kArtLang, art); }
QString statusText(const QVariant& status) { return text(kStatus, status); }

int naechsteLfdNr(Database& db, int onr)
{
    return db.scalar(QStringLiteral("select coalesce(max(LFDNR), 0) + 1 from BESCHLUSS where ONR = :ONR"), {{QStringLiteral("ONR"), onr}})
        .toInt();
}

QString klartext(const QString& beschreibung)
{
    if (beschreibung.trimmed().isEmpty())
        return {};
    if (!beschreibung.startsWith(QLatin1String("{\\rtf")))
        return beschreibung;
    QTextDocument doc;
    try {
        report::rtfLesen(doc, beschreibung.toLatin1());
    } catch (const report::RtfFehler&) {
        return beschreibung;
    }
    return doc.toPlainText();
}

bool themenMarkiert(Database& db, int onr, int vernr)
{
    return db.scalar(QStringLiteral("select 1 from VERTHEMEN where ONR = :ONR and VERNR = :VERNR and IMPBESCHL = 'J' rows 1"),
                     {{QStringLiteral("ONR"), onr}, {QStringLiteral("VERNR"), vernr}})
        .isValid();
}

Uebernahme themenUebernehmen(Database& db, int onr, int vernr)
{
    struct Punkt {
        int id, htp, utp, beschlid;
        QString kurzbez, text;
        QVariant ort, datum;
    };
    QList<Punkt> punkte;
    {
        Query q(db, QStringLiteral("select t.ID, t.HTP, t.UTP, t.BESCHLID, t.KURZBEZ, t.TEXT, v.VERPLZORT, v.VERDAT from VERTHEMEN t "
                                   "join VERSAMMLUNG v on v.ONR = t.ONR and v.VERNR = t.VERNR "
                                   "where t.ONR = :ONR and t.VERNR = :VERNR and t.IMPBESCHL = 'J' order by t.HTP, t.UTP"));
        q.bind(QStringLiteral("ONR"), onr);
        q.bind(QStringLiteral("VERNR"), vernr);
        q.exec();
        while (q.next())
            punkte.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.isNull(3) ? 0 : q.value(3).toInt(),
                           q.value(4).toString().trimmed(), q.value(5).toString(), q.value(6), q.value(7)});
    }
    Uebernahme u;
    UnitOfWork uow(db);
    for (const Punkt& p : punkte) {
        if (p.kurzbez.isEmpty()) {
            u.ohneThema << (p.utp == 0 ? QString::number(p.htp) : QStringLiteral("%1.%2").arg(p.htp).arg(p.utp));
            continue;
        }
        const QString wortlaut = klartext(p.text);
        const QVariant wort = wortlaut.isEmpty() ? QVariant() : QVariant(wortlaut);
        const bool vorhanden = p.beschlid >= 1
            && db.scalar(QStringLiteral("select LFDNR from BESCHLUSS where ONR = :ONR and LFDNR = :LFDNR"),
                         {{QStringLiteral("ONR"), onr}, {QStringLiteral("LFDNR"), p.beschlid}})
                   .isValid();
        if (vorhanden) {
            db.execute(QStringLiteral("update BESCHLUSS set THEMA = :THEMA, TEXT = :TEXT where ONR = :ONR and LFDNR = :LFDNR"),
                       {{QStringLiteral("THEMA"), p.kurzbez.left(255)}, {QStringLiteral("TEXT"), wort},
                        {QStringLiteral("ONR"), onr}, {QStringLiteral("LFDNR"), p.beschlid}});
            ++u.aktualisiert;
            continue;
        }
        const int lfdnr = naechsteLfdNr(db, onr);
        db.execute(QStringLiteral("insert into BESCHLUSS (ONR, LFDNR, DATUM, ART, STATUS, ORT, OEFFNUNGSKLAUSEL, THEMA, TEXT) "
                                  "values (:ONR, :LFDNR, :DATUM, 0, 0, :ORT, 'N', :THEMA, :TEXT)"),
                   {{QStringLiteral("ONR"), onr}, {QStringLiteral("LFDNR"), lfdnr}, {QStringLiteral("DATUM"), p.datum},
                    {QStringLiteral("ORT"), p.ort}, {QStringLiteral("THEMA"), p.kurzbez.left(255)}, {QStringLiteral("TEXT"), wort}});
        db.execute(QStringLiteral("update VERTHEMEN set BESCHLID = :LFDNR where ID = :ID"),
                   {{QStringLiteral("LFDNR"), lfdnr}, {QStringLiteral("ID"), p.id}});
        ++u.neu;
    }
    uow.commit();
    return u;
}

}
