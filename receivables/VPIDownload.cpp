#include "receivables/VPIDownload.h"

#include "core/AppPaths.h"
#include "core/IniFile.h"
#include "core/NetzBibliothek.h"
#include "core/TVars.h"
#include "core/datamod/TU2_DM.h"

#include <QFile>
#include <QCursor>
#include <QGuiApplication>
#include <QSaveFile>
#include <QUrl>
#include <map>
#include <optional>

namespace domv::VPIDownload {

const QString kMsgErfolg = QStringLiteral("VPI erfolgreich aktualisiert.");
const QString kQuelleStatistik = QStringLiteral(
    "Die Indexdaten stammen aus den offenen Daten des Statistischen Bundesamts (Quelle: Statistisches Bundesamt (Destatis), "
    "Verbraucherpreisindex für Deutschland, Tabelle 61111-0002, 2020 = 100; Datenlizenz Deutschland – Namensnennung – Version 2.0).");

namespace {
const QString kStatistikStandard = QStringLiteral(
    "https://www-genesis.destatis.de/genesisWS/rest/2020/data/tablefile?username=GAST&password=GAST&name=61111-0002"
    "&area=all&compress=false&transpose=false&startyear=1991&format=ffcsv&language=de");

// Writes the file's lines under its name in the folder: complete under a
// temporary name, owner-only, then in place.
QString schreiben(const QString& ordner, const QByteArray& body)
{
    QString pfad = ordner;
    if (!pfad.endsWith(u'/'))
        pfad += u'/';
    QSaveFile f(pfad + TU2_DM::kIndexVPI);
    if (!f.open(QIODevice::WriteOnly) || f.write(body) != body.size()
        || !f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) || !f.commit())
        return f.errorString();
    return {};
}

std::optional<QByteArray> abrufen(const QString& url, int timeoutMs, QString& fehler)
{
    const QUrl u(url);
    const QString scheme = u.scheme().toLower();
    if (!u.isValid() || u.host().isEmpty() || (scheme != u"http" && scheme != u"https")) {
        fehler = QStringLiteral("\"%1\" ist keine http- oder https-Adresse.").arg(url);
        return std::nullopt;
    }
    const bool gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    if (gui)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    std::optional<QByteArray> antwort = netzBibliothek().abrufen(u, timeoutMs, true, fehler);
    if (gui)
        QGuiApplication::restoreOverrideCursor();
    return antwort;
}
}

QString statistikAdresse()
{
    const QString gesetzt = IniFile(AppPaths::installationIni()).readString(QStringLiteral("Service"), QStringLiteral("VPIStatistik")).trimmed();
    return gesetzt.isEmpty() ? kStatistikStandard : gesetzt;
}

QByteArray ausStatistik(const QByteArray& body)
{
    if (lesbar(body))
        return body;
    // A flat table: ";"-separated with a header line, a row per figure.
    QList<QByteArray> zeilen = body.split('\n');
    int kopf = -1;
    QList<QByteArray> spalten;
    for (int i = 0; i < zeilen.size() && kopf < 0; ++i) {
        if (zeilen[i].contains(';') && !zeilen[i].trimmed().isEmpty()) {
            kopf = i;
            spalten = zeilen[i].trimmed().split(';');
        }
    }
    if (kopf < 0)
        return {};
    auto name = [&](int i) { return QString::fromUtf8(spalten[i]).remove(u'"').trimmed().toLower(); };
    // The figure: the column "value" beside the variable's code, or the column of the index itself.
    int wert = -1, code = -1;
    for (int i = 0; i < spalten.size(); ++i) {
        const QString n = name(i);
        if (n == u"value" || n == u"wert")
            wert = i;
        else if (n == u"value_variable_code" || n == u"wert_merkmal_code")
            code = i;
    }
    if (wert < 0)
        for (int i = 0; i < spalten.size() && wert < 0; ++i)
            if (name(i).startsWith(u"preis1") && !name(i).endsWith(u"_q"))
                wert = i;
    if (wert < 0)
        return {};
    std::map<int, QString> monate; // year × 100 + month
    for (int i = kopf + 1; i < zeilen.size(); ++i) {
        const QList<QByteArray> f = zeilen[i].trimmed().split(';');
        if (f.size() <= wert)
            continue;
        auto feld = [&](int k) { return QString::fromUtf8(f[k]).remove(u'"').trimmed(); };
        if (code >= 0 && (f.size() <= code || !feld(code).startsWith(QStringLiteral("PREIS1"), Qt::CaseInsensitive)))
            continue;
        int jahr = 0, monat = 0;
        for (int k = 0; k < f.size(); ++k) {
            const QString t = feld(k);
            if (!monat && t.size() == 7 && t.startsWith(QStringLiteral("MONAT"), Qt::CaseInsensitive))
                monat = t.mid(5).toInt();
            else if (!jahr && t.size() == 4 && t.toInt() >= 1900 && t.toInt() <= 2200)
                jahr = t.toInt();
        }
        double w = 0.0;
        bool ok = false;
        w = feld(wert).replace(u',', u'.').toDouble(&ok);
        if (!ok || w <= 0.0 || jahr == 0 || monat < 1 || monat > 12)
            continue;
        monate[jahr * 100 + monat] = QString::number(w, 'f', 1).replace(u'.', u',');
    }
    QByteArray aus;
    for (const auto& [jm, w] : monate)
        aus += QStringLiteral("%1;%2;%3\r\n").arg(jm / 100).arg(jm % 100, 2, 10, QChar(u'0')).arg(w).toLatin1();
    return aus;
}

QString aktualisieren(const QString& ordner, int& jahr, int& monat, QString* hinweis, const QString& herstellerUrl, int timeoutMs)
{
    if (hinweis)
        hinweis->clear();
    const QString hersteller = laden(herstellerUrl, ordner, jahr, monat, timeoutMs);
    if (hersteller.isEmpty())
        return {};
    QString fehler;
    std::optional<QByteArray> antwort = abrufen(statistikAdresse(), timeoutMs, fehler);
    QByteArray zeilen;
    if (antwort) {
        zeilen = ausStatistik(*antwort);
        if (zeilen.isEmpty() || !lesbar(zeilen, &jahr, &monat))
            fehler = QStringLiteral("Die Tabelle des Statistischen Bundesamts enthält keine lesbaren Indexdaten.");
        else
            fehler = schreiben(ordner, zeilen);
    }
    if (fehler.isEmpty()) {
        if (hinweis)
            *hinweis = kQuelleStatistik;
        return {};
    }
    return QStringLiteral("Die Internetadresse des Herstellers ist nicht erreichbar: ") + hersteller
         + QStringLiteral("\rDie offenen Daten des Statistischen Bundesamts (Destatis) sind ebenfalls nicht erreichbar: ") + fehler;
}

QString fehlerText(const QString& fehler)
{
    return QStringLiteral("VPI-Daten konnten nicht aktualisiert werden. Folgender Fehler ist aufgetreten:\r\r") + fehler;
}

QString adresse()
{
    const QString basis = TVars::WebAdresse();
    return basis.isEmpty() ? QString() : basis + QStringLiteral("/fileadmin/user_upload/download/domvira/") + TU2_DM::kIndexVPI;
}

bool lesbar(const QByteArray& body, int* jahr, int* monat)
{
    int n = 0, j = 0, m = 0;
    for (QByteArray z : body.split('\n')) {
        if (z.endsWith('\r'))
            z.chop(1);
        if (z.trimmed().isEmpty())
            continue;
        double w = 0.0;
        if (!TU2_DM::VPIZeileLesen(QString::fromLatin1(z), j, m, w))
            return false;
        ++n;
    }
    if (jahr)
        *jahr = j;
    if (monat)
        *monat = m;
    return n > 0;
}

QString laden(const QString& url, const QString& ordner, int& jahr, int& monat, int timeoutMs)
{
    if (url.isEmpty())
        return QStringLiteral("Für diese Installation ist keine Internetadresse des Herstellers eingerichtet.");
    QString fehler;
    const std::optional<QByteArray> antwort = abrufen(url, timeoutMs, fehler);
    if (!antwort)
        return fehler;
    if (!lesbar(*antwort, &jahr, &monat))
        return QStringLiteral("Die heruntergeladene Datei enthält keine lesbaren Indexdaten.");
    return schreiben(ordner, *antwort);
}

}
