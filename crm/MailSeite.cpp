#include "crm/MailSeite.h"

#include "core/FileWrite.h"
#include "core/TVarsRoutines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <cmath>

namespace domv::MailSeite {

QString DatumText(const QDateTime& datum, const QDate& heute)
{
    if (!datum.isValid())
        return {};
    if (datum.date() == heute)
        return u' ' + datum.toString(QStringLiteral("HH:mm"));
    return u' ' + datum.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
}

QString GroesseText(qint64 kb)
{
    const QLocale de(QLocale::German, QLocale::Germany);
    if (kb > 1024)
        return de.toString(qint64(std::nearbyint(double(kb) / 1024.0))) + QStringLiteral(" MB");
    return de.toString(kb) + QStringLiteral(" KB");
}

Link LinkKnopf(int onr, int bknr, int eknr, int kknr)
{
    if (onr >= 1) {
        const int konto = bknr > 0 ? bknr : eknr;
        if (konto > 0)
            return {QStringLiteral("%1 - ").arg(onr, 3, 10, QLatin1Char('0')) + TVarsRoutines::KNRToStr(konto),
                    konto > 199999 ? QStringLiteral("Stammdaten Eigentümer") : QStringLiteral("Stammdaten Bewohner"), true};
    } else if (kknr != 0) {
        return {QStringLiteral("Im Adressbuch"), QStringLiteral("Stammdaten Adresse"), true};
    } else if (eknr != 0) {
        return {QStringLiteral("Eigentümer"), QStringLiteral("Stammdaten Eigentümer"), true};
    }
    return {QStringLiteral("Zuordnen"), QStringLiteral("E-Mail zu einer Adresse zuordnen"), false};
}

LinkZiel LinkZielVon(int onr, int bknr, int eknr, int kknr)
{
    if (onr >= 1) {
        if (bknr > 0)
            return {LinkZiel::Bewohner, onr, bknr};
        return eknr > 0 ? LinkZiel{LinkZiel::Eigentuemer, onr, eknr} : LinkZiel{};
    }
    if (kknr >= 1)
        return {LinkZiel::Kontakt, 0, kknr};
    return eknr > 0 ? LinkZiel{LinkZiel::EigentuemerPerson, 0, eknr} : LinkZiel{};
}

int KopfHoehe(bool cc, bool bcc)
{
    return cc && bcc ? 115 : (cc || bcc) ? 95 : 73;
}

int AnhangBild(const QString& name)
{
    const QString e = QFileInfo(name).suffix().toUpper();
    if (e == u"XLS" || e == u"XLSX")
        return 79;
    if (e == u"DOC" || e == u"DOCX")
        return 80;
    if (e == u"RAR")
        return 81;
    if (e == u"PDF")
        return 82;
    if (e == u"PPT")
        return 83;
    if (e == u"ZIP")
        return 84;
    if (e == u"JPG" || e == u"BMP" || e == u"GIF" || e == u"TIF")
        return 85;
    return 22;
}

bool FuehrtCodeAus(const QString& name)
{
    static const QStringList endungen = {
        QStringLiteral("desktop"), QStringLiteral("sh"),  QStringLiteral("bash"), QStringLiteral("exe"), QStringLiteral("com"),
        QStringLiteral("bat"),     QStringLiteral("cmd"), QStringLiteral("msi"),  QStringLiteral("scr"), QStringLiteral("js"),
        QStringLiteral("vbs"),     QStringLiteral("ps1"), QStringLiteral("jar"),  QStringLiteral("py"),  QStringLiteral("pl"),
        QStringLiteral("run"),     QStringLiteral("bin"), QStringLiteral("appimage"), QStringLiteral("lnk"), QStringLiteral("hta")};
    return endungen.contains(QFileInfo(name).suffix().toLower());
}

QString CodeFrage(const QString& name)
{
    return QStringLiteral("Der Anhang \"") + AnhangDateiName(name)
        + QStringLiteral("\" kann ein Programm enthalten, das beim Öffnen ausgeführt wird. Wollen Sie ihn trotzdem öffnen?");
}

QString AnhangDateiName(const QString& name)
{
    QString n = name;
    n.replace(u'\\', u'/');
    n = n.section(u'/', -1);
    if (n.isEmpty() || n == u"." || n == u"..")
        n = QStringLiteral("Anhang");
    return n;
}

bool Zeigen(const MailStore::Index& index, int z, const Filter& f)
{
    const auto zahl = [&](const char* spalte) { return index.wert(z, QString::fromLatin1(spalte)).trimmed().toInt(); };
    if (f.markierte && zahl("PRIORITAET") != 2)
        return false;
    if (f.neue && zahl("STATUS") != 0)
        return false;
    if (f.anhaenge && zahl("ANHANG_ANZ") == 0)
        return false;
    if (!f.suche.isEmpty()) {
        bool gefunden = false;
        for (const char* s : {"BETREFF", "VON", "AN"})
            gefunden = gefunden || index.wert(z, QString::fromLatin1(s)).contains(f.suche, Qt::CaseSensitive);
        if (!gefunden)
            return false;
    }
    if (f.kategorie >= 0 && zahl("KATEGORIE_ID") != f.kategorie)
        return false;
    return true;
}

Zitat ZitatDatenLaden(int modus, const QByteArray& nachricht, const QString& tempOrdner)
{
    Zitat z;
    const MailStore::Inhalt n = MailStore::inhaltLesen(nachricht);
    if (!n.gelesen)
        return z;
    z.text = n.text;
    z.html = n.html;
    const QString datum = n.datum.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    const QString name = n.vonName.isEmpty() ? TVarsRoutines::MailAddrOnly(n.von) : n.vonName;
    if (modus == Antworten || modus == AllenAntworten) {
        z.betreff = QStringLiteral("AW: ") + n.betreff;
        z.kopf = QStringLiteral("Am ") + datum + QStringLiteral(" schrieb ") + name + u':';
        z.antwortAuf = n.messageId;
        z.referenzen = n.referenzen;
        if (modus == Antworten) {
            if (!n.von.isEmpty())
                z.an << n.von;
        } else {
            z.an = n.vonListe;
            z.cc = n.ccListe;
            z.bcc = n.bccListe;
        }
    } else if (modus == Weiterleiten) {
        z.betreff = QStringLiteral("WG: ") + n.betreff;
        z.kopf = QStringLiteral("Original-Nachricht vom ") + datum + QStringLiteral(", geschrieben von ") + name + u':';
        QStringList vergeben;
        for (const MailStore::Anhang& a : n.anhaenge) {
            QString datei = AnhangDateiName(a.name);
            // Two attachments of one name both reach the compose window.
            const QFileInfo fi(datei);
            for (int i = 2; vergeben.contains(datei); ++i)
                datei = fi.completeBaseName() + QStringLiteral(" (%1)").arg(i) + (fi.suffix().isEmpty() ? QString() : u'.' + fi.suffix());
            vergeben << datei;
            const QString pfad = QDir(tempOrdner).filePath(datei);
            if (FileWrite::replaceFile(pfad, a.daten))
                z.anhaenge << pfad;
        }
    }
    return z;
}

bool SaveCrmHeader(const QString& datei, const QString& name, int wert)
{
    if (!QFile::exists(datei))
        return false;
    bool ok = false;
    QByteArray n = MailStore::nachrichtLaden(datei, &ok);
    if (!ok)
        return false;
    MailStore::crmHeaderSetzen(n, name, wert);
    return MailStore::nachrichtSpeichern(datei, n);
}

QString NameVorAdresse(const QString& von)
{
    const qsizetype p = von.indexOf(u'<');
    return p <= 0 ? QString() : von.left(p).trimmed();
}

}
