#include "crm/MailEntwurf.h"

#include "core/MailKennwort.h"
#include "core/MailStore.h"
#include "core/TVarsRoutines.h"
#include "core/db/Database.h"
#include "core/db/Dataset.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace domv::MailEntwurf {

namespace {

// The domain part of every message ID this program makes.
const QString kIdDomain = QStringLiteral("@crm.domvira.local");

bool istWeiterleitung(const QString& kopf)
{
    return kopf.startsWith(QStringLiteral("Original-Nachricht"));
}

QString textAlsHtml(const QString& text)
{
    QString t = text.toHtmlEscaped();
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\n', QStringLiteral("<br>"));
    return t;
}

QString schriftAnfang(const QString& schrift)
{
    return QStringLiteral("<div><font face=\"") + schrift.toHtmlEscaped() + QStringLiteral("\">");
}

}

Verteilung verteilen(const QStringList& an, const QStringList& cc, const QStringList& bcc)
{
    Verteilung v;
    int anzahl = 0;
    const std::pair<const QStringList*, int> listen[] = {{&an, An}, {&cc, Cc}, {&bcc, Bcc}};
    for (const auto& [liste, art] : listen) {
        for (const QString& adresse : *liste) {
            ++anzahl;
            if (v.zeile1.isEmpty() && art == An)
                v.zeile1 = adresse;
            else if (v.zeile2.isEmpty()) {
                v.zeile2 = adresse;
                v.zeile2Art = art;
            } else
                v.tabelle << Empfaenger{art, adresse};
        }
    }
    v.kopfHoehe = anzahl > 2 ? kKopfMitTabelle : kKopfOhneTabelle;
    return v;
}

QString artText(int art)
{
    switch (art) {
    case An: return QStringLiteral("  An:");
    case Cc: return QStringLiteral("  Cc:");
    case Bcc: return QStringLiteral("  Bcc:");
    }
    return {};
}

QString signaturBlock(const QString& schrift, const QString& inhalt)
{
    return schriftAnfang(schrift) + inhalt + QStringLiteral("</font></div>");
}

QString koerper(const QString& kopf, const QString& html, const QString& text, const KoerperOptionen& o)
{
    const QString sig = signaturBlock(o.schrift, o.signatur);
    if (kopf.isEmpty()) {
        if (o.autoSignatur)
            return schriftAnfang(o.schrift) + QStringLiteral("<br><br>") + sig;
        return schriftAnfang(o.schrift);
    }
    // A forward carries the signature above the forwarded message as a reply does.
    const bool weiter = istWeiterleitung(kopf);
    if (!html.isEmpty()) {
        // The quoted HTML stands in the document once, whatever the options say.
        if (o.autoSignatur)
            return QStringLiteral("<br><br>") + sig + QStringLiteral("<br><hr>") + kopf + QStringLiteral("<br>") + html;
        return QStringLiteral("<br><br><hr>") + kopf + QStringLiteral("<br>") + html;
    }
    if (!text.isEmpty()) {
        QString d;
        const QString zitat = QStringLiteral("-----") + kopf.toHtmlEscaped() + QStringLiteral("-----<br><br>") + textAlsHtml(text);
        if (o.autoSignatur)
            d = sig + QStringLiteral("<br>");
        if (weiter)
            d += zitat;
        else if (o.zitieren)
            d += QStringLiteral("<br><br>") + zitat;
        return QStringLiteral("<br><br>") + d;
    }
    return o.autoSignatur ? QStringLiteral("<br><br>") + sig : QString();
}

QString suchMuster(const QString& text)
{
    const QString t = text.left(28);
    return (t.size() > 2 ? u'%' + t + u'%' : t + u'%').toUpper();
}

QList<Treffer> adressenSuchen(Database& db, const QString& text)
{
    if (text.isEmpty())
        return {};
    // Every pattern is a parameter; the text never becomes part of the statement.
    Query q(db, QStringLiteral(
                    "select BNAME as NAME, BVNAME as VORNAME, BEMAIL as EMAIL, BSTR as STR, BPLZORT as ORT, 1 as TYP from BEWOHNER "
                    "where upper(BEMAIL) like :P1 or (upper(BNAME) like :P2 and coalesce(BEMAIL, '') <> '') "
                    "union select ENAME, EVNAME, EEMAIL, ESTR, EPLZORT, 2 from EIGADR "
                    "where upper(EEMAIL) like :P3 or (upper(ENAME) like :P4 and coalesce(EEMAIL, '') <> '') "
                    "union select ZUSATZ, NAME, EMAIL, STRASSE, ORT, 3 from LIEFERAN "
                    "where upper(EMAIL) like :P5 or (upper(ZUSATZ) like :P6 and coalesce(EMAIL, '') <> '') "
                    "union select cast('' as varchar(80)), cast('' as varchar(80)), EMAIL, cast('' as varchar(80)), "
                    "cast('' as varchar(80)), 4 from EMAIL_KONTEN where upper(EMAIL) like :P7 "
                    "order by 1"));
    const QString muster = suchMuster(text);
    for (int i = 1; i <= 7; ++i)
        q.bind(QStringLiteral("P") + QString::number(i), muster);
    q.exec();
    QList<Treffer> liste;
    while (q.next()) {
        Treffer t;
        t.name = q.value(0).toString().trimmed();
        t.vorname = q.value(1).toString().trimmed();
        t.email = q.value(2).toString().trimmed();
        const QString str = q.value(3).toString().trimmed();
        const QString ort = q.value(4).toString().trimmed();
        t.strOrt = str.isEmpty() ? ort : str + QStringLiteral(", ") + ort;
        t.typ = q.value(5).toInt();
        t.text = (t.vorname + u' ' + t.name + QStringLiteral(" <") + t.email + u'>').trimmed();
        liste << t;
    }
    return liste;
}

QString typText(int typ)
{
    switch (typ) {
    case 1: return QStringLiteral(" Bew.");
    case 2: return QStringLiteral(" Eig.");
    case 3: return QStringLiteral(" Kontakt");
    }
    return {};
}

SmtpKonto kontoAusZeile(const Dataset& konten)
{
    SmtpKonto k;
    k.host = konten.value(QStringLiteral("SMTP")).toString().trimmed();
    k.port = konten.value(QStringLiteral("SMTP_PORT")).toInt();
    k.tls = konten.value(QStringLiteral("USETLS")).toInt();
    k.absender = konten.value(QStringLiteral("EMAIL")).toString();
    k.benutzer = SmtpVersand::anmeldename(konten.value(QStringLiteral("USERNAME")).toString(), k.absender);
    k.passwort = MailKennwort::lesen(konten.value(QStringLiteral("PASS")).toString());
    k.anmeldung = SmtpVersand::mitAnmeldung(k.passwort);
    return k;
}

QString messageId(int mitarbeiterId, const QDateTime& jetzt)
{
    return QStringLiteral("wh") + QString::number(mitarbeiterId) + jetzt.toString(QStringLiteral("yyMMdd_HHmmsszzz")) + kIdDomain;
}

QString anhangFehltText(const QString& pfad)
{
    return QStringLiteral("Der Anhang \"") + QDir::toNativeSeparators(pfad) + QStringLiteral("\" ist nicht vorhanden.");
}

Ergebnis senden(const Auftrag& a, const Rueckmeldung& r, const QDateTime& jetzt)
{
    Ergebnis e;
    SmtpNachricht n;
    const QString adresse = TVarsRoutines::MailAddrOnly(a.absenderText);
    if (adresse.isEmpty())
        e.fehler << kMsgKeinAbsender;
    // The From header names the sender as the sender choice shows it.
    const qsizetype klammer = a.absenderText.indexOf(u'<');
    n.absender = SmtpVersand::absenderText(klammer > 0 ? a.absenderText.left(klammer) : QString(), adresse);
    for (const Empfaenger& em : a.empfaenger)
        (em.art == Bcc ? n.bcc : em.art == Cc ? n.cc : n.an) << em.email;
    n.betreff = a.betreff.trimmed().isEmpty() ? kKeinBetreff : a.betreff.trimmed();
    n.html = a.html;
    n.text = a.text;
    n.antwortAuf = a.antwortAuf;
    n.referenzen = a.referenzen;
    for (const QString& pfad : a.anhaenge) {
        if (QFileInfo(pfad).isFile())
            n.anhaenge << pfad;
        else
            e.fehler << anhangFehltText(pfad);
    }
    if (!e.fehler.isEmpty())
        return e;

    e.msgId = messageId(a.mitarbeiterId, jetzt);
    n.messageId = e.msgId;
    QString grund;
    // The sender's copy keeps the Bcc addresses; what goes out never carries them.
    const QByteArray ablage = SmtpVersand::nachricht(n, true, &grund);
    const QByteArray versand = ablage.isEmpty() ? QByteArray() : SmtpVersand::nachricht(n, false, &grund);
    if (versand.isEmpty()) {
        e.fehler << grund;
        return e;
    }
    try {
        MailStore::standardOrdnerAnlegen(a.mailOrdner);
    } catch (const std::exception& ex) {
        e.fehler << QString::fromUtf8(ex.what());
        return e;
    }
    const QString ordner = MailStore::ordnerPfad(a.mailOrdner, MailStore::kGesendet);
    e.datei = ordner + MailStore::MsgIdToFileName(e.msgId) + QStringLiteral(".msg");
    if (!MailStore::nachrichtSpeichern(e.datei, ablage)) {
        e.fehler << QStringLiteral("Die Nachricht kann nicht gespeichert werden: ") + QDir::toNativeSeparators(e.datei);
        return e;
    }
    const qint64 groesse = QFileInfo(e.datei).size();
    if (r.beginn)
        r.beginn(groesse);

    SmtpVersand versender(a.konto);
    const auto fortschritt = [&](qint64 geschrieben) {
        if (r.fortschritt && !r.fortschritt(geschrieben))
            e.abgebrochen = true;
        return !e.abgebrochen;
    };
    if (!versender.einmalSenden(n, versand, e.fehler, fortschritt)) {
        if (e.abgebrochen)
            e.fehler << kMsgAbbruch;
        // A message that did not go out is not kept among the sent ones.
        QFile::remove(e.datei);
        return e;
    }
    e.gesendet = true;

    QStringList an;
    for (const Empfaenger& em : a.empfaenger)
        if (em.art == An)
            an << TVarsRoutines::MailAddrOnly(em.email);
    const QString zeile = MailStore::gesendetZeile(n.betreff, adresse, an, MailStore::groesseKB(groesse), int(a.anhaenge.size()),
                                                   e.msgId, a.mitarbeiterId, a.vorgangId, jetzt);
    if (!MailStore::IndexZeilenAnfuegen(ordner + MailStore::kIndexDatei, {zeile}))
        e.fehler << QStringLiteral("Die Nachricht wurde gesendet, aber der Index des Ordners \"Gesendet\" kann nicht geschrieben werden.");
    return e;
}

}
