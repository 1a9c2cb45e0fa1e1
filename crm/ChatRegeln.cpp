#include "crm/ChatRegeln.h"

#include "core/db/Win1252.h"

#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUrl>

namespace domv {

namespace {
const QString kSteuer = QStringLiteral("###crm_");
const QString kVerbinden = QStringLiteral("###crm_connect:");
const QString kCrLf = QStringLiteral("\r\n");
constexpr quint32 kVerlaufKennung = 0x43484154; // marks a history file of this program
}

const QList<ChatRegeln::Emoticon>& ChatRegeln::Emoticons()
{
    static const QList<Emoticon> liste = {
        {"emoticon_lachen.jpg", ":-)", "Lächeln"},      {"emoticon_traurig.jpg", ":-(", "Stirn runzeln"},
        {"emoticon_zwinkern.jpg", ";-)", "Zwinkern"},   {"emoticon_lol.jpg", ":-D", "Laut lachen"},
        {"emoticon_verlegen.jpg", ":-}", "Verlegen"},   {"emoticon_cool.jpg", "&-)", "Cool"},
        {"emoticon_schweigen.jpg", ":-|", "Schweigen"}, {"emoticon_weinen.jpg", ":'-(", "Zum Weinen"},
        {"emoticon_zunge_raus.jpg", ":-p", "Zunge raus"},
    };
    return liste;
}

QString ChatRegeln::Steuerzeile(int status, int eigeneId)
{
    return status == kStart ? kVerbinden + QString::number(eigeneId) : kSteuer + QString::number(status);
}

bool ChatRegeln::IstSteuerzeile(const QString& zeile) { return zeile.contains(kSteuer); }

ChatRegeln::Zeile ChatRegeln::Lesen(const QString& zeile)
{
    Zeile z;
    z.text = zeile;
    if (!IstSteuerzeile(zeile)) {
        z.art = Zeile::Nachricht;
        return z;
    }
    bool ok = false;
    if (zeile.startsWith(kVerbinden)) {
        const QString rest = zeile.mid(kVerbinden.size());
        static const QRegularExpression ziffern(QStringLiteral("^[0-9]{1,9}$"));
        if (ziffern.match(rest).hasMatch()) {
            z.wert = rest.toInt(&ok);
            if (ok)
                z.art = Zeile::Verbinden;
        }
        return z;
    }
    // characters 8 to 10: the status, at the start of the line
    if (zeile.startsWith(kSteuer) && zeile.size() == kSteuer.size() + 3) {
        const int s = zeile.mid(kSteuer.size(), 3).toInt(&ok);
        if (ok && s >= kOnline && s <= kOffline) {
            z.art = Zeile::Status;
            z.wert = s;
        }
    }
    return z;
}

QByteArray ChatRegeln::Kodieren(const QString& zeile) { return win1252::encode(zeile + kCrLf); }

QStringList ChatRegeln::Zerlegen(const QByteArray& gelesen)
{
    QStringList r;
    for (const QString& teil : win1252::decode(gelesen).split(kCrLf))
        if (!teil.isEmpty())
            r.append(teil);
    return r;
}

QString ChatRegeln::Reduzieren(const QString& html)
{
    QString t = html;
    for (const char* weg : {"<body>", "</body>", " <p>", "</p>"})
        t.remove(QLatin1String(weg));
    if (t.startsWith(kCrLf))
        t.remove(0, 2);
    if (t.endsWith(kCrLf))
        t.chop(2);
    static const QRegularExpression font(QStringLiteral(" ?<font face[^>]*>"));
    t.remove(font);
    t.remove(QStringLiteral("</font>"));
    if (t.endsWith(QLatin1String(" &nbsp;")))
        t.chop(7);
    if (t.endsWith(kCrLf))
        t.chop(2);
    t.replace(kCrLf, QStringLiteral("<br><br>"));
    static const QRegularExpression bild(QStringLiteral("<img src=\"([^\"]*)\"[^>]*>"));
    QString r;
    qsizetype pos = 0;
    for (auto it = bild.globalMatch(t); it.hasNext();) {
        const auto m = it.next();
        r += t.mid(pos, m.capturedStart() - pos);
        QString ersatz = m.captured(0);
        const QString datei = QFileInfo(QUrl(m.captured(1)).isLocalFile() ? QUrl(m.captured(1)).toLocalFile() : m.captured(1))
                                  .fileName()
                                  .toLower();
        for (const Emoticon& e : Emoticons())
            if (datei == QLatin1String(e.datei))
                ersatz = QString::fromUtf8(e.code);
        r += ersatz;
        pos = m.capturedEnd();
    }
    r += t.mid(pos);
    return r;
}

QString ChatRegeln::Pruefen(const QString& reduziert)
{
    if (reduziert.size() > kMaxZeichen)
        return QStringLiteral("Bitte den Text für Kurznachrichten auf unter 1000 Zeichen beschränken.");
    return {};
}

QString ChatRegeln::AnzeigeHtml(const QString& text, const QString& bildOrdner)
{
    QString r = text.toHtmlEscaped();
    static const QRegularExpression erlaubt(QStringLiteral("&lt;(/?)(b|i|u|br)&gt;"), QRegularExpression::CaseInsensitiveOption);
    r.replace(erlaubt, QStringLiteral("<\\1\\2>"));
    if (bildOrdner.isEmpty())
        return r;
    // One pass from the left, so that the escaped "&-)" is not read as ";-)".
    QStringList codes;
    for (const Emoticon& e : Emoticons())
        codes.append(QRegularExpression::escape(QString::fromUtf8(e.code).toHtmlEscaped()));
    const QRegularExpression muster(codes.join(QLatin1Char('|')));
    QString aus;
    qsizetype pos = 0;
    for (auto it = muster.globalMatch(r); it.hasNext();) {
        const auto m = it.next();
        aus += r.mid(pos, m.capturedStart() - pos);
        for (const Emoticon& e : Emoticons())
            if (m.captured(0) == QString::fromUtf8(e.code).toHtmlEscaped())
                aus += QStringLiteral("<img src=\"%1\">")
                           .arg(QUrl::fromLocalFile(QDir(bildOrdner).filePath(QLatin1String(e.datei))).toString().toHtmlEscaped());
        pos = m.capturedEnd();
    }
    return aus + r.mid(pos);
}

bool ChatRegeln::OfflineSenden(int angemeldeteNutzer, int kollegenOnline) { return angemeldeteNutzer - 1 >= kollegenOnline; }

QList<ChatRegeln::Eintrag> ChatRegeln::VerlaufKuerzen(const QList<Eintrag>& verlauf, int chatTage, const QDate& heute)
{
    if (chatTage != 1 && chatTage != 2)
        return {};
    const QDate erster = heute.addDays(chatTage == 1 ? -3 : -7);
    QList<Eintrag> r;
    for (const Eintrag& e : verlauf)
        if (e.datumZeit.date() >= erster)
            r.append(e);
    return r;
}

bool ChatRegeln::VerlaufSchreiben(const QString& datei, const QList<Eintrag>& verlauf)
{
    QSaveFile f(datei);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QDataStream s(&f);
    s.setVersion(QDataStream::Qt_6_0);
    s << kVerlaufKennung << qint32(verlauf.size());
    for (const Eintrag& e : verlauf)
        s << qint32(e.mitarbeiterId) << e.text << e.datumZeit << e.ich;
    return s.status() == QDataStream::Ok && f.commit();
}

QList<ChatRegeln::Eintrag> ChatRegeln::VerlaufLesen(const QString& datei)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QDataStream s(&f);
    s.setVersion(QDataStream::Qt_6_0);
    quint32 kennung = 0;
    qint32 anzahl = 0;
    s >> kennung >> anzahl;
    if (kennung != kVerlaufKennung || anzahl < 0)
        return {};
    QList<Eintrag> r;
    for (qint32 i = 0; i < anzahl && s.status() == QDataStream::Ok; ++i) {
        Eintrag e;
        qint32 id = 0;
        s >> id >> e.text >> e.datumZeit >> e.ich;
        e.mitarbeiterId = id;
        if (s.status() == QDataStream::Ok)
            r.append(e);
    }
    return s.status() == QDataStream::Ok ? r : QList<Eintrag>();
}

}
