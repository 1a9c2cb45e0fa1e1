#include "core/MailStore.h"
#include "core/FileWrite.h"
#include "core/db/Win1252.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <stdexcept>

namespace domv::MailStore {
namespace {

QStringList zeilenLesen(const QString& datei)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList zeilen = win1252::decode(f.readAll()).split(u'\n');
    for (QString& z : zeilen)
        if (z.endsWith(u'\r'))
            z.chop(1);
    while (!zeilen.isEmpty() && zeilen.last().isEmpty())
        zeilen.removeLast();
    return zeilen;
}

bool zeilenSchreiben(const QString& datei, const QStringList& zeilen)
{
    QSaveFile f(datei);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.setPermissions(FileWrite::kOwnerOnly);
    QByteArray data;
    for (const QString& z : zeilen)
        data += win1252::encode(z) + "\r\n";
    // Without the flush a failed write still renames the partial file over the old one.
    return f.write(data) == data.size() && f.flush() && f.commit();
}

}

const QStringList& Index::spalten()
{
    static const QStringList s = {
        QStringLiteral("DATUM"),   QStringLiteral("STATUS"),   QStringLiteral("BETREFF"),        QStringLiteral("VON"),
        QStringLiteral("GROESSE"), QStringLiteral("DATUM_ERLEDIGT"), QStringLiteral("ANHANG_ANZ"), QStringLiteral("AN"),
        QStringLiteral("PRIORITAET"), QStringLiteral("ENR"), QStringLiteral("BKNR"),         QStringLiteral("EKNR"),
        QStringLiteral("KKNR"),    QStringLiteral("ONR"),      QStringLiteral("ID_MITARBEITER"), QStringLiteral("MSG_ID"),
        QStringLiteral("KATEGORIE_ID"), QStringLiteral("VORGANG_ID")};
    return s;
}

void Index::laden(const QString& datei)
{
    m_zeilen.clear();
    const QStringList zeilen = zeilenLesen(datei);
    if (zeilen.isEmpty())
        return;
    // position in the file -> column of the index (-1: unknown name)
    QList<int> ziel;
    for (const QString& name : zeilen.first().split(u'\t')) {
        int pos = -1;
        for (int i = 0; i < spalten().size(); ++i)
            if (spalten()[i].compare(name.trimmed(), Qt::CaseInsensitive) == 0)
                pos = i;
        ziel << pos;
    }
    for (int z = 1; z < zeilen.size(); ++z) {
        QStringList row(spalten().size());
        const QStringList werte = zeilen[z].split(u'\t');
        for (int i = 0; i < werte.size() && i < ziel.size(); ++i)
            if (ziel[i] >= 0)
                row[ziel[i]] = werte[i];
        m_zeilen << row;
    }
}

bool Index::speichern(const QString& datei) const
{
    QStringList zeilen{spalten().join(u'\t')};
    for (const QStringList& row : m_zeilen)
        zeilen << row.join(u'\t');
    return zeilenSchreiben(datei, zeilen);
}

QString Index::wert(int zeile, const QString& spalte) const
{
    const int i = spalten().indexOf(spalte.toUpper());
    return i < 0 ? QString() : m_zeilen.at(zeile).at(i);
}

void Index::setzen(int zeile, const QString& spalte, const QString& wert)
{
    const int i = spalten().indexOf(spalte.toUpper());
    if (i < 0)
        throw std::invalid_argument("unknown mail index column");
    // No TAB or line break may reach the file; texts are cut to 255 characters.
    QString w = wert;
    w.replace(u'\t', u' ').replace(u'\r', u' ').replace(u'\n', u' ');
    m_zeilen[zeile][i] = w.left(255);
}

int Index::anfuegen()
{
    m_zeilen << QStringList(spalten().size());
    return int(m_zeilen.size()) - 1;
}

void Index::entfernen(int zeile)
{
    m_zeilen.removeAt(zeile);
}

QStringList gesIndexLaden(const QString& datei)
{
    QStringList ids;
    for (const QString& z : zeilenLesen(datei))
        if (!z.isEmpty())
            ids << z;
    return ids;
}

bool gesIndexSpeichern(const QString& datei, const QStringList& ids)
{
    return zeilenSchreiben(datei, ids);
}

void standardOrdnerAnlegen(const QString& wurzel)
{
    if (wurzel.isEmpty() || !QDir(wurzel).exists())
        return;
    for (const QString& name : {kPosteingang, kGesendet, kPapierkorb}) {
        const QString pfad = QDir(wurzel).filePath(name);
        if (!QDir().mkpath(pfad))
            throw std::runtime_error(pfad.toStdString());
    }
}

}
