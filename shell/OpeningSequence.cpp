#include "shell/OpeningSequence.h"
#include "core/AndereBenutzer.h"
#include "core/DatabaseLocation.h"
#include "core/FileWrite.h"
#include "core/IniFile.h"
#include "core/db/Database.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace domv::OpeningSequence {

namespace {
QString importStatus(const QString& userDatenPfad)
{
    return userDatenPfad + QStringLiteral("IMP_STAT.INI");
}

QString startanweisungenDatei(const QString& userDatenPfad)
{
    return userDatenPfad + QStringLiteral("STARTSQL.TXT");
}

constexpr qsizetype kStartanweisungLaenge = 64 * 1024;

// Whether a text joins a list that holds `schon` texts.
bool aufnehmen(const QByteArray& text, qsizetype schon)
{
    return !text.isEmpty() && text.size() <= kStartanweisungLaenge && schon < kStartanweisungen;
}
}

QList<QByteArray> startanweisungenLesen(const QString& userDatenPfad)
{
    QList<QByteArray> texte;
    QFile f(startanweisungenDatei(userDatenPfad));
    if (!f.open(QIODevice::ReadOnly) || f.size() > kStartanweisungen * kStartanweisungLaenge * 2)
        return texte;
    for (const QByteArray& zeile : f.readAll().split('\n')) {
        const auto text = QByteArray::fromBase64Encoding(zeile.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
        if (text && aufnehmen(text.decoded, texte.size()))
            texte << text.decoded;
    }
    return texte;
}

void startanweisungenSchreiben(const QString& userDatenPfad, const QList<QByteArray>& texte)
{
    QByteArray inhalt;
    qsizetype n = 0;
    for (const QByteArray& t : texte)
        if (aufnehmen(t, n)) {
            inhalt += t.toBase64() + '\n';
            ++n;
        }
    QFile alt(startanweisungenDatei(userDatenPfad));
    if (alt.open(QIODevice::ReadOnly) && alt.readAll() == inhalt)
        return;
    alt.close();
    FileWrite::replaceFile(startanweisungenDatei(userDatenPfad), inhalt);
}

bool importAbbruchVorhanden(const QString& userDatenPfad)
{
    return QFileInfo::exists(importStatus(userDatenPfad));
}

Import importWiederherstellen(const QString& userDatenPfad, const QString& datenPfad)
{
    const QString iniName = importStatus(userDatenPfad);
    if (!QFileInfo::exists(iniName))
        return Import::KeineDatei;
    try {
        IniFile ini(iniName);
        const QString kopie = userDatenPfad + kHauptDatenbank + u'_';
        if (ini.readInteger(QStringLiteral("IMPORT"), QStringLiteral("ABBRUCH"), 0) == 1) {
            if (QFileInfo::exists(kopie)) {
                const QString ziel = datenPfad + kHauptDatenbank;
                // Copy beside the target first, so that a failed copy leaves the database as it was.
                const QString neu = ziel + QStringLiteral(".neu");
                QFile::remove(neu);
                if (!QFile::copy(kopie, neu))
                    return Import::Fehler;
                QFile::setPermissions(neu, FileWrite::kOwnerOnly);
                if (QFileInfo::exists(ziel) && !QFile::remove(ziel)) {
                    QFile::remove(neu);
                    return Import::Fehler;
                }
                if (!QFile::rename(neu, ziel))
                    return Import::Fehler;
            }
        } else {
            ini.writeInteger(QStringLiteral("IMPORT"), QStringLiteral("ABBRUCH"), 0);
        }
        if (!QFile::remove(iniName))
            return Import::Fehler;
    } catch (const std::exception&) {
        return Import::Fehler;
    }
    return Import::Wiederhergestellt;
}

Marker markerLesen(Database& db)
{
    const QString first = db.scalar(QStringLiteral("select \"FIRST\" from status where NR=1")).toString().trimmed();
    if (first == u"Z")
        return Marker::Eingerichtet;
    if (first == u"I")
        return Marker::Uebernommen;
    return Marker::ErsterStart;
}

void markerSetzen(Database& db)
{
    db.execute(QStringLiteral("update status set \"FIRST\"='Z', TOUR='J' where NR=1"));
    db.commitRetaining();
}

int veralteteSperrenLoeschen(Database& db)
{
    // The locks are counted first: asking the engine for the other attachments
    // takes a snapshot of every process's, and with no lock there is nothing to clear.
    const int anz = db.scalar(QStringLiteral("select count(satz) as anz from domvlock")).toInt();
    if (anz == 0 || AndereBenutzer::zaehlen(db) > 0)
        return 0;
    db.execute(QStringLiteral("delete from domvlock"));
    db.commitRetaining();
    return anz;
}

QList<Dokument> zuletztDokumenteLesen(const IniFile& ini, bool intern)
{
    const QString v = QStringLiteral("Voreinstellungen");
    QList<Dokument> out;
    for (int n = 1; n <= 10; ++n) {
        if (intern) {
            const int nr = ini.readInteger(v, QStringLiteral("TX_ZULETZT%1").arg(n), -1);
            if (nr != -1)
                out.append({QStringLiteral("%1").arg(nr, 6, 10, QLatin1Char('0')),
                            ini.readString(v, QStringLiteral("TX_NAMEZULETZT%1").arg(n))});
        } else {
            const QString datei = ini.readString(v, QStringLiteral("WORD_ZULETZT%1").arg(n));
            if (!datei.isEmpty())
                out.append({datei, ini.readString(v, QStringLiteral("WORD_NAMEZULETZT%1").arg(n))});
        }
    }
    return out;
}

bool wasIstNeuSchalter(IniFile& ini, const QDateTime& programmDatum)
{
    const QString v = QStringLiteral("Voreinstellungen");
    const QString gespeichert = ini.readString(v, QStringLiteral("ExeIniDate"), QStringLiteral("11.01.2000"));
    QDateTime zuletzt = QDateTime::fromString(gespeichert, QStringLiteral("dd.MM.yyyy hh:mm:ss"));
    if (!zuletzt.isValid())
        zuletzt = QDateTime(QDate::fromString(gespeichert, QStringLiteral("dd.MM.yyyy")), QTime(0, 0));
    // Whole seconds: the stored text keeps no more.
    const QDateTime datei = programmDatum.addMSecs(-programmDatum.time().msec());
    if (zuletzt.isValid() && datei <= zuletzt)
        return false;
    ini.writeString(v, QStringLiteral("ExeIniDate"), datei.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")));
    return true;
}

bool wasIstNeuZeigen(const IniFile& ini, bool schalter, bool ersterStart)
{
    if (ersterStart)
        return false;
    return schalter || !ini.readBool(QStringLiteral("Voreinstellungen"), QStringLiteral("WasIstNeu"), false);
}

WiplOptionen wiplOptionenLesen(const IniFile& ini)
{
    const QString v = QStringLiteral("Voreinstellungen");
    WiplOptionen w;
    w.gemeinsam = ini.readBool(v, QStringLiteral("WIPLGemeinsam"), true);
    w.nullw = ini.readBool(v, QStringLiteral("WIPLNullw"), true);
    w.numlZuerst = ini.readBool(v, QStringLiteral("WIPLNumlZuerst"), false);
    w.nullWGKosten = ini.readBool(v, QStringLiteral("WIPLNullWGKosten"), false);
    return w;
}

BuchAnsichtWahl buchAnsichtWahlLesen(const IniFile& ini)
{
    const QString s = QStringLiteral("MainBuchansicht");
    BuchAnsichtWahl b;
    b.letztTage = std::clamp(ini.readInteger(s, QStringLiteral("LetztTage"), 0), 0, 4);
    b.einfBuch = std::clamp(ini.readInteger(s, QStringLiteral("EinfBuch"), 0), 0, 2);
    b.einHaus = ini.readBool(s, QStringLiteral("EinHaus"), true);
    b.buchanAus = ini.readInteger(s, QStringLiteral("BUCHAN_AUS"), 1) == 0 ? 0 : 1;
    return b;
}

Suchoptionen suchoptionenLesen(const IniFile& ini)
{
    const QString s = QStringLiteral("MAINSUCHE");
    Suchoptionen o;
    o.cb1 = ini.readBool(s, QStringLiteral("CB1"), true);
    o.cb2 = ini.readBool(s, QStringLiteral("CB2"), false);
    o.cb3 = ini.readBool(s, QStringLiteral("CB3"), false);
    o.cb4 = ini.readBool(s, QStringLiteral("CB4"), false);
    o.cb6 = ini.readBool(s, QStringLiteral("CB6"), false);
    o.suchInfo = ini.readBool(s, QStringLiteral("SUCHINFO"), false);
    o.suchMonateInfo = ini.readBool(s, QStringLiteral("SUCHMONATEINFO"), false);
    return o;
}

QList<bool> schnellzugriffLesen(const IniFile& ini, int anzahl)
{
    QList<bool> out;
    for (int n = 0; n < anzahl; ++n)
        out << ini.readBool(QStringLiteral("Voreinstellungen"), QStringLiteral("QUICKSTARTBUTTONS%1").arg(n), n <= 2 || n >= 9);
    return out;
}

int startTab(const IniFile& ini)
{
    const QString v = QStringLiteral("Voreinstellungen");
    if (ini.readBool(v, QStringLiteral("Terminfenster"), false))
        return 0;
    const int tab = ini.readInteger(v, QStringLiteral("MainActiveTAB"), 0);
    return (tab >= 0 && tab <= 3) ? tab : -1;
}

}
