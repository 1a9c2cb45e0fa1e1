#include "correspondence/Dokumentenordner.h"

#include "core/ShellUtils.h"
#include "core/db/UnitOfWork.h"
#include "correspondence/Nachweisliste.h"

#include <QFile>
#include <QFileInfo>

namespace domv::Dokumentenordner {

namespace {
QString mitTrenner(QString s)
{
    if (!s.isEmpty() && !s.endsWith(u'/'))
        s += u'/';
    return s;
}
}

QString ordnerVon(const QString& pfad)
{
    const int i = pfad.lastIndexOf(u'/');
    return i < 0 ? QString() : pfad.left(i + 1);
}

QStringList ordnerListe(Database& db)
{
    QStringList out;
    Query q(db, QStringLiteral("SELECT distinct dokument from nachweis where dokument is not null order by dokument"));
    q.exec();
    while (q.next()) {
        const QString ordner = ordnerVon(q.value(0).toString()).toLower();
        if (!ordner.isEmpty() && !out.contains(ordner))
            out << ordner;
    }
    return out;
}

QString pruefen(bool ordnerGelistet, QString& quelle, QString& ziel)
{
    if (!ordnerGelistet)
        return kMsgKeineOrdner;
    if (quelle.isEmpty())
        return kMsgKeineQuelle;
    if (ziel.isEmpty())
        return kMsgKeinZiel;
    quelle = mitTrenner(quelle);
    ziel = mitTrenner(ziel);
    if (quelle.compare(ziel, Qt::CaseInsensitive) == 0)
        return kMsgIdentisch;
    return {};
}

QList<Kandidat> kandidaten(Database& db, const QString& quelle)
{
    QList<Kandidat> out;
    const QString q0 = mitTrenner(quelle).toLower();
    // LIKE wildcards in a folder name must match themselves.
    QString muster = q0;
    muster.replace(u'\\', QStringLiteral("\\\\")).replace(u'%', QStringLiteral("\\%")).replace(u'_', QStringLiteral("\\_"));
    Query q(db, QStringLiteral("SELECT NR, dokument from nachweis where lower(DOKUMENT) like :SNW escape '\\' order by NR"));
    q.bind(QStringLiteral("SNW"), muster + u'%');
    q.exec();
    while (q.next()) {
        const QString dok = q.value(1).toString();
        if (ordnerVon(dok).toLower() == q0 && QFileInfo(dok).isFile())
            out.append({q.value(0).toInt(), dok});
    }
    return out;
}

QString frage(int anzahl, const QString& quelle, const QString& ziel)
{
    return QStringLiteral("Möchten Sie ") + QString::number(anzahl) + QStringLiteral(" Dokument(e) \r\rvon:  ") + quelle
        + QStringLiteral("\r\rnach: ") + ziel + QStringLiteral("\r\rverschieben?");
}

Ergebnis verschieben(Database& db, const QList<Kandidat>& liste, const QString& ziel, const Kopierer& kopieren,
                     const Fortschritt& fortschritt)
{
    Ergebnis e;
    const QString z = mitTrenner(ziel);
    for (const Kandidat& k : liste) {
        QString name = QFileInfo(k.dokument).fileName();
        for (int i = 0; i < 10000 && QFileInfo::exists(z + name); ++i) {
            const QString weiter = Nachweisliste::naechsterKopiename(name);
            if (weiter == name)
                break;
            name = weiter;
        }
        const QString neu = z + name;
        try {
            if (QFileInfo::exists(neu))
                throw DateiFehler(QStringLiteral("Datei ") + neu + QStringLiteral(" kann nicht erstellt werden"));
            if (kopieren)
                kopieren(k.dokument, neu);
            else
                CopyFileTo(k.dokument, neu);
        } catch (const DateiFehler& f) {
            e.fehler = f.message();
            return e;
        }
        try {
            UnitOfWork uow(db);
            db.execute(QStringLiteral("update nachweis set DOKUMENT=:DK where NR=:INR"),
                       {{QStringLiteral("DK"), neu}, {QStringLiteral("INR"), k.nr}});
            uow.commit();
        } catch (...) {
            // The record still points to the source, which is untouched.
            QFile::remove(neu);
            throw;
        }
        QFile::remove(k.dokument);
        ++e.verschoben;
        if (fortschritt)
            fortschritt(e.verschoben, name);
    }
    return e;
}

QString ergebnisText(int anzahl, int verschoben)
{
    QString s = QStringLiteral("Es wurden ") + QString::number(verschoben) + QStringLiteral(" Dokument(e) verschoben.");
    if (verschoben < anzahl)
        s += u' ' + QString::number(anzahl - verschoben)
            + QStringLiteral(" Dokumente konnten nicht verschoben werden, da zugeordnete Datei nicht mehr vorhanden.");
    return s;
}

}
