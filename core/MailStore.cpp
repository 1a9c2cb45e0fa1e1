#include "core/MailStore.h"
#include "core/FileWrite.h"
#include "core/db/Win1252.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSaveFile>
#include <algorithm>
#include <functional>
#include <stdexcept>

namespace domv::MailStore {
namespace {

// The file's text and its lines (views into the text): the line end (LF or
// CR LF) cut off, empty lines at the end dropped. An index of thousands of
// messages is read in one pass, without a string per line.
QList<QStringView> textZeilen(const QString& text)
{
    QList<QStringView> zeilen;
    const QChar* const anfang = text.constData();
    const qsizetype n = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0;; ++i) {
        if (i < n && anfang[i] != u'\n')
            continue;
        qsizetype ende = i;
        if (ende > start && anfang[ende - 1] == u'\r')
            --ende;
        zeilen << QStringView(anfang + start, ende - start);
        if (i >= n)
            break;
        start = i + 1;
    }
    while (!zeilen.isEmpty() && zeilen.last().isEmpty())
        zeilen.removeLast();
    return zeilen;
}

QString dateiText(const QString& datei)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return win1252::decode(f.readAll());
}

QStringList zeilenLesen(const QString& datei)
{
    const QString text = dateiText(datei);
    QStringList zeilen;
    for (const QStringView z : textZeilen(text))
        zeilen << z.toString();
    return zeilen;
}

// Calls feld(i, value) for the TAB-separated values of a line, in order, until it returns false.
template <typename F>
void felder(QStringView zeile, F&& feld)
{
    const QChar* const anfang = zeile.data();
    const qsizetype n = zeile.size();
    qsizetype start = 0;
    int nr = 0;
    for (qsizetype i = 0;; ++i) {
        if (i < n && anfang[i] != u'\t')
            continue;
        if (!feld(nr++, QStringView(anfang + start, i - start)) || i >= n)
            return;
        start = i + 1;
    }
}

// The whole file is built as one text and converted once.
bool textSchreiben(const QString& datei, const QString& text)
{
    return FileWrite::replaceFile(datei, win1252::encode(text));
}

bool zeilenSchreiben(const QString& datei, const QStringList& zeilen)
{
    qsizetype laenge = 0;
    for (const QString& z : zeilen)
        laenge += z.size() + 2;
    QString text;
    text.reserve(laenge);
    for (const QString& z : zeilen) {
        text += z;
        text += QLatin1String("\r\n");
    }
    return textSchreiben(datei, text);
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
    const QString text = dateiText(datei);
    const QList<QStringView> zeilen = textZeilen(text);
    if (zeilen.isEmpty())
        return;
    // position in the file -> column of the index (-1: unknown name)
    QList<int> ziel;
    felder(zeilen.first(), [&](int, QStringView name) {
        int pos = -1;
        for (int i = 0; i < spalten().size(); ++i)
            if (spalten()[i].compare(name.trimmed(), Qt::CaseInsensitive) == 0)
                pos = i;
        ziel << pos;
        return true;
    });
    const qsizetype anzahlSpalten = spalten().size();
    m_zeilen.reserve(zeilen.size() - 1);
    for (qsizetype z = 1; z < zeilen.size(); ++z) {
        QStringList row(anzahlSpalten);
        // Values beyond the header's columns are dropped.
        felder(zeilen[z], [&](int i, QStringView wert) {
            if (i >= ziel.size())
                return false;
            if (ziel[i] >= 0)
                row[ziel[i]] = wert.toString();
            return true;
        });
        m_zeilen << std::move(row);
    }
}

bool Index::speichern(const QString& datei) const
{
    const QString kopf = kopfzeile();
    qsizetype laenge = kopf.size() + 2;
    for (const QStringList& row : m_zeilen) {
        laenge += qMax(row.size() - 1, qsizetype(0)) + 2; // TABs between the values, CR LF
        for (const QString& w : row)
            laenge += w.size();
    }
    // Filled in place: tens of thousands of rows, hundreds of thousands of values.
    QString text(laenge, Qt::Uninitialized);
    QChar* p = text.data();
    auto anhaengen = [&p](QStringView t) {
        std::copy(t.begin(), t.end(), p);
        p += t.size();
    };
    anhaengen(kopf);
    anhaengen(u"\r\n");
    for (const QStringList& row : m_zeilen) {
        for (qsizetype i = 0; i < row.size(); ++i) {
            if (i > 0)
                *p++ = u'\t';
            anhaengen(row[i]);
        }
        anhaengen(u"\r\n");
    }
    Q_ASSERT(p == text.data() + text.size());
    return textSchreiben(datei, text);
}

QString Index::kopfzeile()
{
    return spalten().join(u'\t');
}

QString Index::zeilenText(int zeile) const
{
    return m_zeilen.at(zeile).join(u'\t');
}

QString gesendetZeile(const QString& betreff, const QString& von, const QStringList& an, qint64 groesseKB, int anhaenge,
                      const QString& msgId, int mitarbeiterId, int vorgangId, const QDateTime& jetzt)
{
    return indexZeile({jetzt.toString(QStringLiteral("dd.MM.yyyy HH:mm")), QStringLiteral("1"), betreff, von,
                       QString::number(groesseKB), {}, QString::number(anhaenge), an.join(QStringLiteral(", ")),
                       QStringLiteral("1"), {}, {}, {}, {}, {}, QString::number(mitarbeiterId), msgId, QStringLiteral("0"),
                       vorgangId == -1 ? QString() : QString::number(vorgangId)});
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

bool IndexZeilenAnfuegen(const QString& indexDatei, const QStringList& neu)
{
    QStringList zeilen = QFileInfo::exists(indexDatei) ? zeilenLesen(indexDatei) : QStringList();
    if (zeilen.isEmpty())
        zeilen << Index::spalten().join(u'\t');
    QSet<QString> vorhanden;
    for (const QString& z : std::as_const(zeilen))
        vorhanden.insert(z.toLower());
    for (const QString& z : neu) {
        if (vorhanden.contains(z.toLower()))
            continue;
        vorhanden.insert(z.toLower());
        zeilen << z;
    }
    return zeilenSchreiben(indexDatei, zeilen);
}

QString indexZeile(const QStringList& werte)
{
    QStringList w;
    for (QString v : werte)
        w << v.replace(u'\t', u' ').replace(u'\r', u' ').replace(u'\n', u' ').left(255);
    return w.join(u'\t');
}

QString datumText(const QDateTime& d)
{
    if (!d.isValid())
        return {};
    if (d.time() == QTime(0, 0))
        return d.date().toString(QStringLiteral("dd.MM.yyyy"));
    return d.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
}

QDateTime datumLesen(const QString& text)
{
    const QString t = text.trimmed();
    for (const char* form : {"d.M.yyyy H:mm:ss", "d.M.yyyy H:mm", "d.M.yyyy"}) {
        const QDateTime d = QDateTime::fromString(t, QString::fromLatin1(form));
        if (d.isValid())
            return d;
    }
    return {};
}

qint64 groesseKB(qint64 bytes)
{
    if (bytes <= 0)
        return 0;
    const qint64 q = bytes / 1024;
    const qint64 r2 = (bytes % 1024) * 2;
    if (r2 > 1024 || (r2 == 1024 && q % 2 == 1))
        return q + 1;
    return q;
}

QString MsgIdToFileName(const QString& messageId)
{
    QString id = messageId;
    for (const QChar c : {u'<', u'>', u'/', u'\\', u':', u'*', u'"', u'|'})
        id.remove(c);
    id = id.trimmed();
    if (id.isEmpty() || id == u'.' || id == QLatin1String("..") || id.toUtf8().size() > 200)
        return {};
    for (const QChar c : std::as_const(id))
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return {};
    return id;
}

QString ersatzId(const QByteArray& nachricht)
{
    qsizetype ende = nachricht.indexOf("\r\n\r\n");
    if (ende < 0)
        ende = nachricht.indexOf("\n\n");
    const QByteArray kopf = ende < 0 ? nachricht : nachricht.left(ende);
    return QStringLiteral("domv-") + QString::fromLatin1(QCryptographicHash::hash(kopf, QCryptographicHash::Sha256).toHex().left(40));
}

namespace {
QList<QByteArray> zeilenVon(const QByteArray& text)
{
    QList<QByteArray> zeilen = text.split('\n');
    for (QByteArray& z : zeilen)
        if (z.endsWith('\r'))
            z.chop(1);
    return zeilen;
}

// The header block's lines and where the body starts (index of the blank line, or -1).
qsizetype kopfEnde(const QList<QByteArray>& zeilen)
{
    for (qsizetype i = 0; i < zeilen.size(); ++i)
        if (zeilen[i].isEmpty())
            return i;
    return -1;
}

bool istCrmZeile(const QByteArray& zeile, const QByteArray& name)
{
    const qsizetype doppel = zeile.indexOf(':');
    if (doppel < 0)
        return false;
    const QByteArray n = zeile.left(doppel).trimmed().toUpper();
    return name.isEmpty() ? n.startsWith(kCrmHeader) : n == (kCrmHeader + name.toUpper());
}

QByteArray zusammen(const QList<QByteArray>& zeilen)
{
    return zeilen.join("\r\n");
}

// Removes the lines of header i's continuation (folded lines start with blank or TAB).
void fortsetzungEntfernen(QList<QByteArray>& zeilen, qsizetype i, qsizetype& ende)
{
    while (i + 1 < ende && !zeilen[i + 1].isEmpty() && (zeilen[i + 1].at(0) == ' ' || zeilen[i + 1].at(0) == '\t')) {
        zeilen.removeAt(i + 1);
        --ende;
    }
}
}

bool nachrichtSpeichern(const QString& datei, const QByteArray& nachricht)
{
    QList<QByteArray> zeilen = zeilenVon(nachricht);
    while (!zeilen.isEmpty() && zeilen.last().isEmpty())
        zeilen.removeLast();
    QByteArray daten;
    daten.reserve(nachricht.size() + zeilen.size() + 8);
    for (const QByteArray& z : std::as_const(zeilen)) {
        if (z.startsWith('.'))
            daten += '.';
        daten += z;
        daten += "\r\n";
    }
    daten += ".\r\n";
    QSaveFile f(datei);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.setPermissions(FileWrite::kOwnerOnly);
    return f.write(daten) == daten.size() && f.flush() && f.commit();
}

QByteArray nachrichtLaden(const QString& datei, bool* ok)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly)) {
        if (ok)
            *ok = false;
        return {};
    }
    if (ok)
        *ok = true;
    QList<QByteArray> zeilen = zeilenVon(f.readAll());
    while (!zeilen.isEmpty() && zeilen.last().isEmpty())
        zeilen.removeLast();
    if (zeilen.isEmpty() || zeilen.last() != ".")
        return zusammen(zeilen) + "\r\n";
    zeilen.removeLast();
    for (QByteArray& z : zeilen)
        if (z.startsWith(".."))
            z.remove(0, 1);
    return zusammen(zeilen) + "\r\n";
}

void crmHeaderSetzen(QByteArray& nachricht, const QString& name, int wert)
{
    const QByteArray n = name.toUpper().toLatin1();
    QList<QByteArray> zeilen = zeilenVon(nachricht);
    qsizetype ende = kopfEnde(zeilen);
    if (ende < 0) {
        ende = zeilen.size();
        zeilen << QByteArray();
    }
    const QByteArray wertText = QByteArray::number(wert);
    bool ersetzt = false;
    for (qsizetype i = 0; i < ende; ++i) {
        if (!istCrmZeile(zeilen[i], n))
            continue;
        fortsetzungEntfernen(zeilen, i, ende);
        if (ersetzt || zeilen[i].mid(zeilen[i].indexOf(':') + 1).trimmed().isEmpty()) {
            // A second line of the same name, or an empty one, goes; one line stays.
            zeilen.removeAt(i);
            --ende;
            --i;
            continue;
        }
        zeilen[i] = kCrmHeader + n + ": " + wertText;
        ersetzt = true;
    }
    if (!ersetzt)
        zeilen.insert(ende, kCrmHeader + n + ':' + wertText);
    nachricht = zusammen(zeilen);
}

QString crmHeaderLesen(const QByteArray& nachricht, const QString& name)
{
    const QByteArray n = name.toUpper().toLatin1();
    const QList<QByteArray> zeilen = zeilenVon(nachricht);
    const qsizetype ende = kopfEnde(zeilen);
    for (qsizetype i = 0; i < (ende < 0 ? zeilen.size() : ende); ++i)
        if (istCrmZeile(zeilen[i], n))
            return QString::fromLatin1(zeilen[i].mid(zeilen[i].indexOf(':') + 1).trimmed());
    return {};
}

void crmHeaderEntfernen(QByteArray& nachricht)
{
    QList<QByteArray> zeilen = zeilenVon(nachricht);
    qsizetype ende = kopfEnde(zeilen);
    if (ende < 0)
        ende = zeilen.size();
    bool geaendert = false;
    for (qsizetype i = 0; i < ende; ++i) {
        if (!istCrmZeile(zeilen[i], {}))
            continue;
        fortsetzungEntfernen(zeilen, i, ende);
        zeilen.removeAt(i);
        --ende;
        --i;
        geaendert = true;
    }
    if (geaendert)
        nachricht = zusammen(zeilen);
}

QString ordnerPfad(const QString& wurzel, const QString& relativ)
{
    QString w = QDir::fromNativeSeparators(QString(wurzel).replace(u'\\', u'/'));
    if (!w.endsWith(u'/'))
        w += u'/';
    QString r = QString(relativ).replace(u'\\', u'/');
    while (r.startsWith(u'/'))
        r.remove(0, 1);
    if (r.isEmpty())
        return w;
    return r.endsWith(u'/') ? w + r : w + r + u'/';
}

QString ordnerName(const QString& beschriftung, int ebene)
{
    if (ebene == 0)
        for (const QString& n : {kPosteingang, kPapierkorb})
            if (beschriftung.startsWith(n))
                return n;
    return beschriftung;
}

QList<Ordner> ordnerBaum(const QString& wurzel)
{
    QList<Ordner> baum;
    const QDir w(ordnerPfad(wurzel));
    if (wurzel.isEmpty() || !w.exists())
        return baum;
    const QStringList standard = {kPosteingang, QStringLiteral("Entwürfe"), kGesendet, kPapierkorb, QStringLiteral("Postausgang")};
    QStringList oben;
    const QStringList alle = w.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& s : standard)
        if (alle.contains(s))
            oben << s;
    for (const QString& d : alle)
        if (!standard.contains(d))
            oben << d;
    const std::function<void(const QString&, const QString&, int)> hinzu = [&](const QString& name, const QString& pfad, int ebene) {
        baum << Ordner{name, pfad, ebene};
        if (ebene >= 2)
            return;
        const QDir d(w.filePath(pfad));
        for (const QString& sub : d.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
            hinzu(sub, pfad + u'/' + sub, ebene + 1);
    };
    for (const QString& o : oben)
        hinzu(o, o, 0);
    return baum;
}

void standardOrdnerAnlegen(const QString& wurzel)
{
    if (wurzel.isEmpty() || !QDir(wurzel).exists())
        return;
    for (const QString& name : {kPosteingang, kGesendet, kPapierkorb}) {
        const QString pfad = QDir(wurzel).filePath(name);
        const bool neu = !QFileInfo(pfad).isDir();
        if (!QDir().mkpath(pfad))
            throw std::runtime_error(pfad.toStdString());
        // Mail is firm data: a folder the store makes is the owner's alone.
        if (neu)
            QFile::setPermissions(pfad, FileWrite::kOwnerOnlyFolder);
    }
}

}
