#include "core/Datensicherung.h"
#include "core/AndereBenutzer.h"
#include "core/AppPaths.h"
#include "core/DatabaseLocation.h"
#include "core/FaultPoint.h"
#include "core/FileWrite.h"
#include "core/HauptfensterDienste.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/ShellUtils.h"
#include "core/TVars.h"
#include "core/db/UnitOfWork.h"
#include "core/report/ReportStore.h"
#include "core/schema/Catalogue.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QCursor>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <firebird/Interface.h>
#include <ibase.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcSicherung, "domv.sicherung", QtInfoMsg)

namespace domv {

namespace {

const QString kKontaktieren = QStringLiteral("Kontaktieren Sie den technischen Support. Siehe Hilfe-Info in Domvira.");
const QString kTestDatenbank = QStringLiteral("DOMVIRA2011.FDBlokal_");
const QString kTestBerichte = QStringLiteral("BERICHTE.FDBlokal_");
const QString kReorgDatei = QStringLiteral("domvira2011_reorg.fdb");

// A temporary file's name: "<archive>.001.XXXXXX", "<name>.pdf.XXXXXX",
// "[.]entpacken-XXXXXX", "<name>.fdb.pruefung-XXXXXX" or "<name>.xlsx.neu-<pid>".
// The random part has a capital or a digit: "Brief.pdf.backup" is the user's.
// (Checked by hand: a pattern would load the regular expression library at every start.)
bool temporaererName(QStringView name)
{
    const auto ascii = [](char16_t c, char16_t von, char16_t bis) { return c >= von && c <= bis; };
    // Ends with `klein`, its letters in either case (ASCII only, as a file name's extension is).
    const auto endetMit = [](QStringView s, QLatin1StringView klein) {
        if (s.size() < klein.size())
            return false;
        s = s.right(klein.size());
        for (qsizetype i = 0; i < s.size(); ++i) {
            const char16_t c = s[i].unicode();
            if (c != klein[i].unicode() && !(c >= u'A' && c <= u'Z' && c + 32 == klein[i].unicode()))
                return false;
        }
        return true;
    };
    // Something before the suffix, all on one line.
    const auto vorne = [](QStringView s) { return !s.isEmpty() && !s.contains(u'\n'); };
    if (qsizetype i = name.size(); i > 0 && ascii(name[i - 1].unicode(), u'0', u'9')) {
        while (i > 0 && ascii(name[i - 1].unicode(), u'0', u'9'))
            --i;
        QStringView rest = name.left(i);
        if (rest.endsWith(u".neu-") && endetMit(rest.chopped(5), QLatin1StringView(".xlsx")) && vorne(rest.chopped(10)))
            return true;
    }
    if (name.size() < 7)
        return false;
    bool grossOderZiffer = false;
    for (const QChar c : name.right(6)) {
        const char16_t u = c.unicode();
        if (ascii(u, u'A', u'Z') || ascii(u, u'0', u'9'))
            grossOderZiffer = true;
        else if (!ascii(u, u'a', u'z'))
            return false;
    }
    if (!grossOderZiffer)
        return false;
    const QStringView davor = name.chopped(6);
    if (davor == u"entpacken-" || davor == u".entpacken-")
        return true;
    if (davor.endsWith(u".fdb.pruefung-"))
        return vorne(davor.chopped(14));
    return (davor.endsWith(u".001.") || endetMit(davor, QLatin1StringView(".pdf."))) && vorne(davor.chopped(5));
}

void dateiSynchronisieren(const QString& pfad)
{
    const int fd = ::open(QFile::encodeName(pfad).constData(), O_RDONLY);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

QString mitTrenner(QString ordner)
{
    if (!ordner.isEmpty() && !ordner.endsWith(u'/') && !ordner.endsWith(u'\\'))
        ordner += u'/';
    return ordner;
}

QString nichtGefunden(const QString& vorgang)
{
    return QStringLiteral("Das Datenbanksicherungsprogramm gbak konnte nicht gefunden werden. Eine %1 wurde nicht "
                          "durchgeführt. ")
               .arg(vorgang)
        + kKontaktieren;
}

QString anderer(const QString& vorgang)
{
    return QStringLiteral("Ein anderer Benutzer hat noch Zugriff auf die Domvira Datenbank. %1 nicht möglich. Stellen Sie "
                          "sicher, dass alle Benutzer Domvira geschlossen haben.")
        .arg(vorgang);
}

QString gbakFehler(const QString& was, const GbakLauf& lauf)
{
    const QString code = lauf.code != 0 ? QStringLiteral("GBAK-Fehlercode %1").arg(lauf.code) : QStringLiteral("GBAK-Fehler");
    return QStringLiteral("Achtung: Die Datenbank konnte nicht %1 werden (%2). ").arg(was, code) + kKontaktieren;
}

QString neustartText(const QString& titel)
{
    return QStringLiteral("Ein Neustart von ") + titel + QStringLiteral(" ist erforderlich. ") + titel
        + QStringLiteral(" wird deshalb jetzt beendet. Bitte starten Sie ") + titel + QStringLiteral(" anschließend neu.");
}

// The previous gbak output of the main database is kept under the old name.
// Only a file that is there replaces the old one, and a failed run removes what
// it wrote (below): so the last good backup file is never lost to failed runs.
void sicherungsdateiRotieren(const QString& userDatenPfad)
{
    const QString alt = userDatenPfad + kAlteGbakDatei;
    const QString neu = userDatenPfad + kGbakDatei;
    if (!QFileInfo::exists(neu))
        return;
    if (QFileInfo::exists(alt) && !QFile::remove(alt))
        qCWarning(lcSicherung) << "cannot remove" << alt;
    if (!QFile::rename(neu, alt))
        qCWarning(lcSicherung) << "cannot rename" << neu << "to" << alt;
}

// A database file answers to a connection: gbak wrote something usable.
QString oeffnenPruefen(const QString& pfad, const ConnectOptions& anmeldung)
{
    try {
        Database db;
        db.open(pfad, anmeldung);
        db.scalar(QStringLiteral("select count(*) from RDB$RELATIONS"));
        db.close();
        return {};
    } catch (const DbError& e) {
        return e.message();
    }
}

void iniSchreiben(const QString& userDatenPfad, const QString& section, const QString& key, const QString& value)
{
    try {
        IniFile(userDatenPfad + QStringLiteral("DOMV.INI")).writeString(section, key, value);
    } catch (const std::exception& e) {
        qCWarning(lcSicherung) << "DOMV.INI not written:" << e.what();
    }
}

// What the archive work says of a failure (German, after the archive's or entry's
// name), appended to the message with the code.
QString archivGrund(const ArchivErgebnis& r)
{
    return r.text.isEmpty() ? QString() : QStringLiteral("\r\r") + r.text;
}

// The name a damaged file is kept under beside itself: "….defekt", "….defekt2", …
QString defektName(const QString& ziel)
{
    QString defekt = ziel + QStringLiteral(".defekt");
    for (int n = 2; Datensicherung::eintragVorhanden(defekt); ++n)
        defekt = ziel + QStringLiteral(".defekt%1").arg(n);
    return defekt;
}

}

// Opens the connections again when an operation leaves while they are closed.
struct Datensicherung::Wiederverbindung {
    Datensicherung& d;
    ~Wiederverbindung()
    {
        if (d.m_getrennt) {
            try {
                d.verbinden();
            } catch (...) {
                qCWarning(lcSicherung) << "reconnecting failed";
            }
        }
        while (d.m_sanduhr > 0)
            d.sanduhr(false);
    }
};

SicherungsUmgebung SicherungsUmgebung::programm(Database* haupt, Database* berichte)
{
    SicherungsUmgebung u;
    u.haupt = haupt;
    u.berichte = berichte;
    if (Vars) {
        u.datenbankPfad = Vars->DatenbankPfad;
        u.datenPfad = Vars->DatenPfad;
    }
    if (u.datenPfad.isEmpty())
        u.datenPfad = AppPaths::datenPfad();
    if (haupt && haupt->isConnected()) {
        u.anmeldung = haupt->options();
        if (u.datenbankPfad.isEmpty())
            u.datenbankPfad = haupt->path();
    } else {
        const DatabaseSettings s = DatabaseSettings::load();
        u.anmeldung.user = s.user;
        u.anmeldung.password = s.password;
    }
    u.userDatenPfad = mitTrenner(UserDatenPfad.isEmpty() ? AppPaths::userDatenPfad() : UserDatenPfad);
    u.nachweisPfad = NachweisPfad;
    u.programmTitel = ProgrammTitel;
    u.gbak = GetFirebirdInstanceDir();
    u.tempPfad = mitTrenner(QDir::tempPath());
    u.serverVerbindungsDatei = u.userDatenPfad + kServerVerbindungsDatei;
    u.jetzt = [] { return QDateTime::currentDateTime(); };
    u.anzeige.sanduhr = [](bool an) {
        if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            return;
        if (an)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QGuiApplication::restoreOverrideCursor();
    };
    return u;
}

Datensicherung::Datensicherung(SicherungsUmgebung umgebung)
    : m_u(std::move(umgebung))
{
    if (!m_u.jetzt)
        m_u.jetzt = [] { return QDateTime::currentDateTime(); };
    m_u.userDatenPfad = mitTrenner(m_u.userDatenPfad);
    m_u.datenPfad = mitTrenner(m_u.datenPfad);
    m_u.tempPfad = mitTrenner(m_u.tempPfad);
}

Datensicherung::~Datensicherung()
{
    Wiederverbindung letzte{*this};
}

QString Datensicherung::archivBasisName(int art, const QDateTime& zeit)
{
    const QString wann = zeit.toString(QStringLiteral("yy-MM-dd")) + QStringLiteral("_Zeit_") + zeit.toString(QStringLiteral("HHmm"));
    switch (art) {
    case Berichte:
        return QStringLiteral("BerichteDOMVIRAvom") + wann;
    case Nachweise:
        return QStringLiteral("DOMVIRA2011NACHWEISEvom") + wann;
    default:
        return QStringLiteral("DOMVIRA2011vom") + wann;
    }
}

namespace {
// The evidence folder must be named: an empty path would mean the current folder.
bool nachweisOrdnerPruefen(const QString& ordner, bool mussBestehen)
{
    if (!ordner.trimmed().isEmpty() && (!mussBestehen || QFileInfo(ordner).isDir()))
        return true;
    MsgDlg(QStringLiteral("Das Nachweisverzeichnis \"") + ordner
               + QStringLiteral("\" ist nicht vorhanden. Bitte stellen Sie das Verzeichnis für Nachweise in den Einstellungen ein."),
           MsgKind::Warning);
    return false;
}
}

QString Datensicherung::iniSchluessel(int art)
{
    return art == Berichte ? QStringLiteral("BNACH") : art == Nachweise ? QStringLiteral("NNACH") : QStringLiteral("NACH");
}

QString Datensicherung::artWort(int art)
{
    return art == Berichte ? QStringLiteral("Berichte") : art == Nachweise ? QStringLiteral("Nachweise") : QStringLiteral("Daten");
}

bool Datensicherung::datenbankLokal(const QString& datenPfad)
{
    return QFileInfo::exists(mitTrenner(datenPfad) + kHauptDatenbank);
}

bool Datensicherung::zielordnerPruefen(const QString& ordner)
{
    const QFileInfo fi(ordner);
    if (ordner.trimmed().isEmpty() || !fi.isDir() || !fi.isExecutable()) {
        MsgDlg(QStringLiteral("In den Ordner ") + ordner
                   + QStringLiteral(" kann nicht geschrieben werden. Eine Sicherung in diesen Ordner ist nicht möglich."),
               MsgKind::Warning);
        return false;
    }
    // The shared write test, which leaves a file of the user's own alone (a test
    // with "DOMV.INI" would delete the user's settings in the per-user folder).
    bool ok = false;
    try {
        ok = TVarsRoutines::FolderWritable(ordner);
    } catch (const std::exception& e) {
        qCWarning(lcSicherung) << "write test of" << ordner << "failed:" << e.what();
    }
    if (!ok) {
        MsgDlg(QStringLiteral("Sie haben keine Schreibrechte auf den Zielordner:\r\r") + ordner
                   + QStringLiteral("\r\rBitte stellen Sie entweder die erforderlichen Schreibrechte ein oder ändern Sie den Zielordner."),
               MsgKind::Warning);
        return false;
    }
    return true;
}

int Datensicherung::andereBenutzer() const
{
    if (!m_u.haupt || !m_u.haupt->isConnected())
        return 0;
    return AndereBenutzer::zaehlen(*m_u.haupt);
}

void Datensicherung::trennen()
{
    if (m_getrennt)
        return;
    m_hauptWarOffen = m_u.haupt && m_u.haupt->isConnected();
    m_berichteWarOffen = m_u.berichte && m_u.berichte->isConnected();
    if (m_hauptWarOffen) {
        m_hauptPfad = m_u.haupt->path();
        m_hauptOptionen = m_u.haupt->options();
    }
    if (m_berichteWarOffen) {
        m_berichtePfad = m_u.berichte->path();
        m_berichteOptionen = m_u.berichte->options();
    }
    hauptfensterDienste().crmTimer(false);
    m_getrennt = true;
    if (m_berichteWarOffen)
        m_u.berichte->close();
    if (m_hauptWarOffen)
        m_u.haupt->close();
}

void Datensicherung::verbinden()
{
    if (!m_getrennt)
        return;
    m_getrennt = false;
    const auto oeffnen = [](Database* db, const QString& pfad, const ConnectOptions& o) {
        try {
            db->open(pfad, o);
        } catch (const DbError& e) {
            MsgDlg(QStringLiteral("Verbindung zur Datenbank ") + pfad + QStringLiteral(" nicht möglich.\r\r") + e.message(),
                   MsgKind::Warning);
        }
    };
    if (m_hauptWarOffen)
        oeffnen(m_u.haupt, m_hauptPfad, m_hauptOptionen);
    if (m_berichteWarOffen)
        oeffnen(m_u.berichte, m_berichtePfad, m_berichteOptionen);
    hauptfensterDienste().crmTimer(true);
    historie({});
    anzeigen({});
    while (m_sanduhr > 0)
        sanduhr(false);
}

void Datensicherung::anzeigen(const QString& status)
{
    if (m_u.anzeige.status)
        m_u.anzeige.status(status);
}

void Datensicherung::historie(const QString& text)
{
    if (m_u.anzeige.historieText)
        m_u.anzeige.historieText(text);
}

void Datensicherung::sanduhr(bool an)
{
    if (!an && m_sanduhr == 0)
        return;
    m_sanduhr += an ? 1 : -1;
    if (m_u.anzeige.sanduhr)
        m_u.anzeige.sanduhr(an);
}

Datensicherung::Ergebnis Datensicherung::beenden(bool statusNichtSpeichern)
{
    while (m_sanduhr > 0)
        sanduhr(false);
    if (hauptfensterDienste().programmBeenden)
        hauptfensterDienste().programmBeenden(statusNichtSpeichern);
    return Ergebnis::Beenden;
}

QString Datensicherung::sicherungsDatei(int art) const
{
    return m_u.userDatenPfad + (art == Berichte ? kBerichteGbakDatei : kGbakDatei);
}

QString Datensicherung::lokalerPfad(int art) const
{
    return m_u.datenPfad + (art == Berichte ? kBerichteDatenbank : kHauptDatenbank);
}

QList<ArchivDatei> Datensicherung::archivDateien(int art) const
{
    if (art == Nachweise)
        return SicherungsArchiv::ordnerInhalt(m_u.nachweisPfad);
    if (art == Berichte)
        return {{sicherungsDatei(art), kBerichteGbakDatei}};
    QList<ArchivDatei> r{{sicherungsDatei(art), kGbakDatei}};
    const QDir user(m_u.userDatenPfad);
    // The name patterns match regardless of case ("DOMV.INI").
    for (const QString& muster : {QStringLiteral("*.lst"), QStringLiteral("*.ini")})
        for (const QString& n : user.entryList({muster}, QDir::Files | QDir::Hidden, QDir::Name))
            r.append({user.filePath(n), n});
    return r;
}

bool Datensicherung::datenbankSichern(const QString& quelle, const QString& datei, const QString& vorgang, const QString& was)
{
    const GbakLauf lauf = Gbak(m_u.gbak, m_u.anmeldung).sichern(quelle, datei);
    if (lauf.gestartet && lauf.code == 0 && QFileInfo::exists(datei)) {
        // gbak gives its file the mode of its umask; it holds all firm data.
        QFile::setPermissions(datei, FileWrite::kOwnerOnly);
        return true;
    }
    if (!lauf.gestartet) {
        nichtGestartet(vorgang);
        return false;
    }
    QFile::remove(datei);
    verbinden();
    MsgDlg(gbakFehler(was, lauf), MsgKind::Warning);
    return false;
}

Datensicherung::Ergebnis Datensicherung::nichtGestartet(const QString& vorgang)
{
    verbinden();
    MsgDlg(nichtGefunden(vorgang), MsgKind::Error);
    return Ergebnis::Fehler;
}

// ---------------------------------------------------------------- backup

Datensicherung::Ergebnis Datensicherung::sichern(int art, const QString& zielordner, const QString& beschreibung)
{
    Wiederverbindung wieder{*this};
    m_archiv.clear();
    const QString titel = m_u.programmTitel;

    if (art == Daten) {
        if (const int n = andereBenutzer(); n > 0) {
            MsgDlg(QStringLiteral("Es sind noch %1 Benutzer an die Domvira Datenbank angeschlossen. Datensicherung nicht möglich. "
                                  "Stellen Sie sicher, dass alle Benutzer Domvira geschlossen haben und rufen Sie die "
                                  "Datensicherung erneut auf.")
                       .arg(n),
                   MsgKind::Warning);
            return Ergebnis::Abgebrochen;
        }
    }
    if (art == Nachweise && !nachweisOrdnerPruefen(m_u.nachweisPfad, true))
        return Ergebnis::Abgebrochen;
    if (!zielordnerPruefen(zielordner))
        return Ergebnis::Abgebrochen;
    const QString ziel = mitTrenner(QDir::cleanPath(zielordner));

    if (Vars && m_u.haupt && m_u.haupt->isConnected())
        Vars->SaveStatus(false, *m_u.haupt);
    const QDateTime moment = m_u.jetzt();
    const QString basis = archivBasisName(art, moment);

    QString quelle;
    if (art == Daten) {
        if (m_u.nullSchluesselEntfernen)
            m_u.nullSchluesselEntfernen();
        quelle = m_u.datenbankPfad;
        sicherungsdateiRotieren(m_u.userDatenPfad);
    } else if (art == Berichte) {
        quelle = berichtePfad(m_u.datenbankPfad);
    }

    if (andereBenutzer() > 0) {
        MsgDlg(anderer(QStringLiteral("Datensicherung")), MsgKind::Warning);
        return Ergebnis::Abgebrochen;
    }

    sanduhr(true);
    historie(QStringLiteral("Sicherung läuft..."));
    trennen();

    if (art != Nachweise) {
        anzeigen(QStringLiteral("Datenbank wird zum Sichern vorbereitet. Bitte warten..."));
        if (!datenbankSichern(quelle, sicherungsDatei(art), QStringLiteral("Datensicherung"), QStringLiteral("gesichert")))
            return Ergebnis::Fehler;
        anzeigen(QStringLiteral("Datenbank wird gesichert. Bitte warten..."));
    }

    const QString archiv = ziel + basis + QStringLiteral(".001");
    const ArchivErgebnis geschrieben = SicherungsArchiv::schreiben(archiv, archivDateien(art), m_u.anzeige.fortschritt);
    hauptfensterDienste().crmUebersichtNeuLaden = true;
    if (geschrieben.ok()) {
        anzeigen(QStringLiteral("Datensicherung abgeschlossen."));
        MsgDlg(QStringLiteral("Die ") + titel + u' ' + artWort(art) + QStringLiteral(" wurden erfolgreich auf ") + ziel + basis
                   + QStringLiteral(" gesichert."),
               MsgKind::Information);
        if (art == Daten && Vars) {
            Vars->LastBackup = moment.date();
            Vars->SicherungErfolgt = true;
        }
        m_archiv = archiv;
    } else {
        MsgDlg(QStringLiteral("Beim Sichern auf ") + ziel + QStringLiteral(" sind Fehler aufgetreten."), MsgKind::Error);
    }
    iniSchreiben(m_u.userDatenPfad, QStringLiteral("BACKUP"), iniSchluessel(art), ziel);

    verbinden();
    if (!geschrieben.ok())
        return Ergebnis::Fehler;
    if (m_u.haupt && m_u.haupt->isConnected()) {
        m_u.haupt->execute(QStringLiteral("insert into ZOZE_HISTORY (DATUM_ZEIT, PFAD, DATEN, BEMERKUNG) "
                                          "values (:DATUM_ZEIT, :PFAD, :DATEN, :BEMERKUNG)"),
                           {{QStringLiteral("DATUM_ZEIT"), moment},
                            {QStringLiteral("PFAD"), archiv.left(300)},
                            {QStringLiteral("DATEN"), art},
                            {QStringLiteral("BEMERKUNG"), beschreibung.left(30)}});
        m_u.haupt->commitRetaining();
    }
    return Ergebnis::Erfolgreich;
}

// ---------------------------------------------------------------- restore

bool Datensicherung::archivPruefen(int art, const QString& archiv) const
{
    const QString titel = m_u.programmTitel;
    const QString name = QFileInfo(archiv).fileName();
    const QString gross = name.toUpper();
    if (art == Daten && !gross.contains(QLatin1String("2011"))) {
        MsgDlg(name + QStringLiteral(" ist keine gültige ") + titel
                   + QStringLiteral(" Datensicherung. Wählen Sie eine Datei vom Typ Domvira2011*.001 aus."),
               MsgKind::Warning);
        return false;
    }
    if (art == Berichte && !gross.contains(QLatin1String("BERICHTEDOMVIRA"))) {
        MsgDlg(name + QStringLiteral(" ist keine gültige Domvira Berichtssicherung. Wählen Sie eine Datei vom Typ BerichteDOMV*.001 aus."),
               MsgKind::Warning);
        return false;
    }
    if (art == Nachweise && !gross.contains(QLatin1String("2011NACHWEISE"))) {
        MsgDlg(name + QStringLiteral(" ist keine gültige ") + titel
                   + QStringLiteral(" Nachweissicherung. Wählen Sie eine Datei vom Typ DOMVIRA2011NACHWEISE*.001 aus."),
               MsgKind::Warning);
        return false;
    }

    // The content decides, not the name alone: the kind's backup file must be in
    // it, and nothing may land outside the folder it is unpacked into.
    QStringList namen;
    const ArchivErgebnis gelesen = SicherungsArchiv::inhalt(archiv, namen);
    if (!gelesen.ok()) {
        MsgDlg(name + QStringLiteral(" kann nicht gelesen werden. Eine Wiederherstellung ist nicht möglich.\r\r") + gelesen.text,
               MsgKind::Warning);
        return false;
    }
    for (const QString& n : std::as_const(namen)) {
        if (!SicherungsArchiv::sichererName(n)) {
            MsgDlg(name + QStringLiteral(" enthält den unzulässigen Dateinamen \"") + n
                       + QStringLiteral("\". Eine Wiederherstellung ist nicht möglich."),
                   MsgKind::Warning);
            return false;
        }
    }
    // Links, devices, a bomb: refused before anything is unpacked.
    const ArchivErgebnis geprueft = SicherungsArchiv::pruefen(archiv, art == Nachweise ? m_u.nachweisPfad : m_u.userDatenPfad);
    if (!geprueft.ok()) {
        MsgDlg(name + QStringLiteral(" kann nicht wiederhergestellt werden.\r\r") + geprueft.text, MsgKind::Warning);
        return false;
    }
    const auto enthaelt = [&](const QString& datei) { return namen.contains(datei, Qt::CaseInsensitive); };
    if (art != Nachweise) {
        const QString datei = art == Berichte ? kBerichteGbakDatei : kGbakDatei;
        if (!enthaelt(datei)) {
            MsgDlg(name + QStringLiteral(" enthält keine Datenbanksicherung \"") + datei + QStringLiteral("\" und ist keine gültige ")
                       + titel + u' ' + (art == Berichte ? QStringLiteral("Berichtssicherung") : QStringLiteral("Datensicherung"))
                       + QStringLiteral(". Eine Wiederherstellung ist nicht möglich."),
                   MsgKind::Warning);
            return false;
        }
    } else if (enthaelt(kGbakDatei) || enthaelt(kBerichteGbakDatei)) {
        MsgDlg(name + QStringLiteral(" enthält eine Datenbanksicherung und ist keine gültige ") + titel
                   + QStringLiteral(" Nachweissicherung. Eine Wiederherstellung ist nicht möglich."),
               MsgKind::Warning);
        return false;
    }
    return true;
}

Datensicherung::Ergebnis Datensicherung::wiederherstellen(int art, const QString& gewaehlt, const std::function<QString()>& waehlen)
{
    Wiederverbindung wieder{*this};
    const QString titel = m_u.programmTitel;
    QString frage;
    if (art == Daten)
        frage = QStringLiteral("Warnung! Sie führen jetzt eine Wiederherstellung von ") + titel
            + QStringLiteral(" Daten durch. Dabei werden alle derzeit in ") + titel
            + QStringLiteral(" gespeicherten Daten durch die Daten der Sicherungskopie ersetzt. Wollen Sie fortfahren?");
    else if (art == Berichte)
        frage = QStringLiteral("Warnung! Sie führen jetzt eine Wiederherstellung aller DOMVIRA Berichte durch. Dabei werden alle "
                               "derzeit vorhandenen Berichte durch die Berichte der Sicherungskopie ersetzt. Wollen Sie fortfahren?");
    else
        frage = QStringLiteral("Warnung! Sie führen jetzt eine Wiederherstellung der DOMVIRA Nachweisdokumente durch. Dabei werden "
                               "alle derzeit vorhandenen Nachweisdokumente im Ordner \"")
            + m_u.nachweisPfad
            + QStringLiteral("\" durch die Dokumente der Sicherungskopie überschrieben. Wollen Sie fortfahren?");
    if (MsgDlg(frage, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) != mrYes)
        return Ergebnis::Abgebrochen;
    if (andereBenutzer() > 0) {
        MsgDlg(anderer(QStringLiteral("Wiederherstellung")), MsgKind::Warning);
        return Ergebnis::Abgebrochen;
    }
    if (art == Nachweise && !nachweisOrdnerPruefen(m_u.nachweisPfad, false))
        return Ergebnis::Abgebrochen;
    const QString archiv = gewaehlt.isEmpty() && waehlen ? waehlen() : gewaehlt;
    if (archiv.isEmpty() || !archivPruefen(art, archiv))
        return Ergebnis::Abgebrochen;

    sanduhr(true);
    historie(QStringLiteral("Wiederherstellung läuft..."));
    return art == Nachweise ? nachweiseWiederherstellen(archiv) : datenbankWiederherstellen(art, archiv);
}

Datensicherung::Ergebnis Datensicherung::nachweiseWiederherstellen(const QString& archiv)
{
    const QString quelle = mitTrenner(QFileInfo(archiv).absolutePath());
    // Into the evidence folder of now, wherever the documents were taken from.
    const ArchivErgebnis r = SicherungsArchiv::entpacken(archiv, m_u.nachweisPfad, m_u.anzeige.fortschritt);
    sanduhr(false);
    historie({});
    if (!r.ok()) {
        anzeigen({});
        MsgDlg(QStringLiteral("Beim Wiederherstellen aus dem Ordner ") + quelle
                   + QStringLiteral(" sind Fehler aufgetreten. Fehlercode %1.").arg(r.code) + archivGrund(r),
               MsgKind::Error);
        return Ergebnis::Fehler;
    }
    anzeigen(QStringLiteral("Die ") + m_u.programmTitel + QStringLiteral(" Nachweise wurden erfolgreich von ") + quelle
             + QStringLiteral(" wiederhergestellt."));
    MsgDlg(QStringLiteral("Die Dokumente wurden erfolgreich in das Verzeichnis \"") + m_u.nachweisPfad
               + QStringLiteral("\" wiederhergestellt"),
           MsgKind::Information);
    return Ergebnis::Erfolgreich;
}

Datensicherung::Ergebnis Datensicherung::datenbankWiederherstellen(int art, const QString& archiv)
{
    const QString titel = m_u.programmTitel;
    const QString quelle = mitTrenner(QFileInfo(archiv).absolutePath());
    const QString basis = QFileInfo(archiv).completeBaseName();
    const bool lokal = datenbankLokal(m_u.datenPfad);
    const QString zielDb = lokal ? lokalerPfad(art) : (art == Berichte ? berichtePfad(m_u.datenbankPfad) : m_u.datenbankPfad);
    const QString datei = sicherungsDatei(art);

    trennen();
    QString sicherheitskopie;
    if (lokal) {
        sicherheitskopie = m_u.userDatenPfad + QFileInfo(zielDb).fileName() + QStringLiteral("vor_restore");
        try {
            CopyFileTo(zielDb, sicherheitskopie);
        } catch (const DateiFehler& e) {
            // Without the copy a failing restore would leave no database at all.
            verbinden();
            MsgDlg(QStringLiteral("Die Sicherheitskopie der Datenbank konnte nicht angelegt werden. Eine Wiederherstellung wurde "
                                  "nicht durchgeführt.\r\r")
                       + e.message(),
                   MsgKind::Error);
            return Ergebnis::Fehler;
        }
    } else if (QFileInfo::exists(m_u.serverVerbindungsDatei)) {
        try {
            CopyFileTo(m_u.serverVerbindungsDatei, m_u.serverVerbindungsDatei + u'_');
        } catch (const DateiFehler& e) {
            qCWarning(lcSicherung).noquote() << e.message();
        }
    }

    const ArchivErgebnis entpackt = SicherungsArchiv::entpacken(archiv, m_u.userDatenPfad, m_u.anzeige.fortschritt);
    if (!entpackt.ok()) {
        anzeigen({});
        historie({});
        MsgDlg(QStringLiteral("Beim Wiederherstellen aus dem Ordner ") + quelle
                   + QStringLiteral(" sind Fehler aufgetreten. Fehlercode %1.").arg(entpackt.code) + archivGrund(entpackt),
               MsgKind::Error);
        m_getrennt = false;
        return beenden(false);
    }
    anzeigen(QStringLiteral("Die ") + titel + u' ' + artWort(art) + QStringLiteral(" wurden erfolgreich von ") + quelle
             + QStringLiteral(" wiederhergestellt."));

    anzeigen(QStringLiteral("Datenbank wird aktualisiert. Bitte warten..."));
    const Gbak gbak(m_u.gbak, m_u.anmeldung);
    if (!lokal) {
        // A workstation proves the backup file on this PC before the server's
        // database is replaced.
        const QString probe = m_u.tempPfad + (art == Berichte ? kTestBerichte : kTestDatenbank);
        const GbakLauf test = gbak.wiederherstellen(datei, probe, true, true);
        QFile::remove(probe);
        if (!test.gestartet)
            return nichtGestartet(QStringLiteral("Wiederherstellung"));
        if (test.code != 0) {
            verbinden();
            MsgDlg(QStringLiteral("Lokale Wiederherstellung von ") + basis
                       + QStringLiteral(" konnte NICHT erfolgreich durchgeführt werden [Fehlercode %1]. ").arg(test.code)
                       + kKontaktieren,
                   MsgKind::Error);
            return Ergebnis::Fehler;
        }
    }

    bool ok = false;
    QString grund;
    if (lokal) {
        // Read back into a new file beside the database, which takes the
        // database's place only once it opens and passes the checks: a restore
        // cut off at any point leaves the database as it was, and the next start
        // removes the half-made file.
        const QString praefix = verbindungsPraefix(art);
        const QString neu = wiederherstellungsDatei(m_u.datenPfad, art);
        QFile::remove(neu);
        FaultPoint::reached("Wiederherstellung vor gbak");
        const GbakLauf lauf = gbak.wiederherstellen(datei, praefix + neu, true, true, "Wiederherstellung gbak läuft");
        if (!lauf.gestartet) {
            QFile::remove(neu);
            return nichtGestartet(QStringLiteral("Wiederherstellung"));
        }
        FaultPoint::reached("Wiederherstellung gbak fertig");
        if (lauf.code != 0)
            grund = QStringLiteral("[Fehlercode %1]").arg(lauf.code);
        else if (const QString geprueft = wiederhergestelltePruefen(art, praefix + neu); !geprueft.isEmpty())
            grund = QStringLiteral("[") + geprueft + u']';
        if (grund.isEmpty()) {
            FaultPoint::reached("Wiederherstellung vor Umbenennen");
            if (const QString fehler = dateiErsetzen(neu, zielDb, praefix.isEmpty()); !fehler.isEmpty())
                grund = QStringLiteral("[") + fehler + u']';
        }
        if (!grund.isEmpty()) {
            QFile::remove(neu);
            // The connections come back on the untouched database.
            verbinden();
            m_getrennt = false;
        } else {
            FaultPoint::reached("Wiederherstellung umbenannt");
            ok = true;
        }
    } else {
        const GbakLauf lauf = gbak.wiederherstellen(datei, zielDb, true, true);
        if (!lauf.gestartet)
            return nichtGestartet(QStringLiteral("Wiederherstellung"));
        ok = lauf.code == 0;
        if (!ok)
            grund = QStringLiteral("[Fehlercode %1]").arg(lauf.code);
    }
    if (!ok) {
        anzeigen({});
        MsgDlg(QStringLiteral("Wiederherstellung von ") + basis + QStringLiteral(" konnte NICHT erfolgreich durchgeführt werden ") + grund
                   + QStringLiteral(". ")
                   + (lokal ? QStringLiteral("Die ursprüngliche Datenbank (vor der Wiederherstellung) wurde wieder aktiviert. ")
                            : QString())
                   + kKontaktieren,
               MsgKind::Error);
    } else {
        anzeigen(QStringLiteral("Erfolgreich beendet."));
        MsgDlg(QStringLiteral("Wiederherstellung von ") + basis + QStringLiteral(" wurde erfolgreich durchgeführt."),
               MsgKind::Information);
        if (art == Daten) {
            // A workstation's restored database is opened once, so that its schema
            // is brought up to date before anything else uses it; this PC's was
            // brought up to date before it took the database's place.
            verbinden();
            if (!lokal && m_u.schemaAktualisieren && m_u.haupt && m_u.haupt->isConnected()) {
                if (const QString fehler = m_u.schemaAktualisieren(); !fehler.isEmpty())
                    qCWarning(lcSicherung).noquote() << fehler;
            }
        }
        iniSchreiben(m_u.userDatenPfad, QStringLiteral("Voreinstellungen"), QStringLiteral("ExeIniDate"), QStringLiteral("11.01.2000"));
        iniSchreiben(m_u.userDatenPfad, QStringLiteral("BACKUP"), iniSchluessel(art), quelle);
    }
    historie({});
    MsgDlg(neustartText(titel), MsgKind::Information);
    m_getrennt = false; // the program ends with the databases as they are
    return beenden(true);
}

QString Datensicherung::wiederherstellungsDatei(const QString& datenPfad, int art)
{
    return mitTrenner(datenPfad) + (art == Berichte ? QStringLiteral("berichte_restore.fdb") : QStringLiteral("domvira2011_restore.fdb"));
}

QString Datensicherung::verbindungsPraefix(int art) const
{
    const QString lokal = lokalerPfad(art);
    const QString verbindung = art == Berichte ? berichtePfad(m_u.datenbankPfad) : m_u.datenbankPfad;
    return verbindung.endsWith(lokal) ? verbindung.chopped(lokal.size()) : QString();
}

QString Datensicherung::wiederhergestelltePruefen(int art, const QString& pfad)
{
    if (art != Daten)
        return oeffnenPruefen(pfad, m_u.anmeldung);
    // The main connection, so that the data modules' upgrade works on the new file.
    Database eigene;
    Database& db = m_u.haupt ? *m_u.haupt : eigene;
    QString fehler;
    try {
        db.open(pfad, m_hauptWarOffen ? m_hauptOptionen : m_u.anmeldung);
        const bool status = db.scalar(QStringLiteral("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = 'STATUS'")).toInt() > 0
            && db.scalar(QStringLiteral("select count(*) from STATUS where NR = 1")).toInt() > 0;
        if (!status)
            fehler = QStringLiteral("Die wiederhergestellte Datenbank enthält keine Programmeinstellungen (Tabelle STATUS)");
        else if (m_u.schemaAktualisieren && &db == m_u.haupt)
            fehler = m_u.schemaAktualisieren();
    } catch (const DbError& e) {
        fehler = e.message();
    }
    try {
        if (db.isConnected())
            db.close();
    } catch (const DbError& e) {
        if (fehler.isEmpty())
            fehler = e.message();
    }
    // What was learnt of the new file's objects does not hold for the database
    // the connection opens next when the file is refused.
    schema::Catalogue::invalidateAll(db);
    return fehler;
}

QString Datensicherung::dateiErsetzen(const QString& neu, const QString& ziel, bool nurEigentuemer)
{
    // Firm data is its owner's from the moment it carries the database's name:
    // the engine and gbak create their files with the group's rights. (A local
    // server's files belong to the server, which shares them.)
    if (nurEigentuemer && QFileInfo(neu).ownerId() == ::geteuid()
        && !QFile::setPermissions(neu, FileWrite::kOwnerOnly))
        qCWarning(lcSicherung) << "cannot restrict" << neu;
    // What the engine left in the system's buffers reaches the disk before the
    // rename makes the file count; rename() replaces atomically.
    dateiSynchronisieren(neu);
    if (std::rename(QFile::encodeName(neu).constData(), QFile::encodeName(ziel).constData()) != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    dateiSynchronisieren(QFileInfo(ziel).absolutePath());
    return {};
}

QStringList Datensicherung::unfertigeDateienEntfernen(const QString& datenPfad, const QString& userDatenPfad)
{
    QStringList entfernt;
    const auto entfernen = [&](const QString& pfad) {
        const QFileInfo fi(pfad);
        const bool weg = fi.isDir() && !fi.isSymLink() ? QDir(pfad).removeRecursively() : QFile::remove(pfad);
        if (weg)
            entfernt << pfad;
    };
    for (const QString& datei : {wiederherstellungsDatei(datenPfad, Daten), wiederherstellungsDatei(datenPfad, Berichte),
                                 mitTrenner(datenPfad) + kReorgDatei}) {
        if (QFileInfo::exists(datei))
            entfernen(datei);
    }
    if (userDatenPfad.isEmpty())
        return entfernt;
    // Temporary files of archives and documents written or unpacked when the
    // program ended: the archive library's "<archive>.XXXXXX", a document's
    // "<name>.pdf.XXXXXX" or "<name>.xlsx.neu-<pid>", an unpacking's ".entpacken-XXXXXX" folder, the copy of a
    // database file that was being checked "<name>.fdb.pruefung-XXXXXX". Only this
    // user's, and only old ones: a folder on a share may be in use by another
    // workstation right now.
    QStringList ordner{mitTrenner(datenPfad), mitTrenner(userDatenPfad)};
    try {
        const IniFile ini(mitTrenner(userDatenPfad) + QStringLiteral("DOMV.INI"));
        for (const QString& schluessel : {QStringLiteral("NACH"), QStringLiteral("BNACH"), QStringLiteral("NNACH")})
            ordner << ini.readString(QStringLiteral("BACKUP"), schluessel);
        ordner << ini.readString(QStringLiteral("Voreinstellungen"), QStringLiteral("NACHWEISPFAD"));
    } catch (const std::exception& e) {
        qCWarning(lcSicherung) << "DOMV.INI not read:" << e.what();
    }
    const QDateTime grenze = QDateTime::currentDateTime().addSecs(-kUnfertigAlterSekunden);
    QSet<QString> gesehen;
    for (const QString& o : std::as_const(ordner)) {
        if (o.trimmed().isEmpty())
            continue;
        const QString kanonisch = QFileInfo(o).canonicalFilePath();
        if (kanonisch.isEmpty() || gesehen.contains(kanonisch))
            continue;
        gesehen.insert(kanonisch);
        for (const QFileInfo& fi : QDir(kanonisch).entryInfoList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
            if (!temporaererName(fi.fileName()) || fi.isSymLink() || fi.ownerId() != ::geteuid()
                || fi.lastModified() > grenze)
                continue;
            entfernen(fi.absoluteFilePath());
        }
    }
    return entfernt;
}

QString Datensicherung::grundtabellenPruefen(Database& db)
{
    // One read of the catalogue for all of them (each connect asks).
    QStringList vorhanden;
    {
        Query q(db, QStringLiteral("select trim(RDB$RELATION_NAME) from RDB$RELATIONS where RDB$RELATION_NAME in "
                                   "('STATUS', 'VERWALTER', 'OBJEKTE', 'KONTEN', 'BUCHUNG')"));
        q.exec();
        while (q.next())
            vorhanden << q.value(0).toString();
    }
    QStringList fehlend;
    for (const char* tabelle : {"STATUS", "VERWALTER", "OBJEKTE", "KONTEN", "BUCHUNG"})
        if (!vorhanden.contains(QLatin1String(tabelle)))
            fehlend << QString::fromLatin1(tabelle);
    if (!fehlend.isEmpty())
        return QStringLiteral("Es fehlen Grundtabellen der Datenbank (%1).").arg(fehlend.join(QStringLiteral(", ")));
    if (db.scalar(QStringLiteral("select count(*) from STATUS where NR = 1")).toInt() == 0)
        return QStringLiteral("Die Programmeinstellungen der Datenbank (Tabelle STATUS) fehlen.");
    return {};
}

bool Datensicherung::eintragVorhanden(const QString& datei)
{
    const QFileInfo fi(datei);
    return fi.exists() || fi.isSymLink();
}

namespace {

// A failed call of the client's interfaces as DbError: its text and codes.
[[noreturn]] void serviceFehler(Firebird::IStatus* st, const QString& was)
{
    char text[2048];
    Firebird::fb_get_master_interface()->getUtilInterface()->formatStatus(text, sizeof text, st);
    std::vector<long> codes;
    for (const intptr_t* v = st->getErrors(); v && *v != isc_arg_end; v += (v[0] == isc_arg_cstring) ? 3 : 2)
        if (v[0] == isc_arg_gds)
            codes.push_back(long(v[1]));
    const QString meldung = was + QStringLiteral(": ") + QString::fromLocal8Bit(text).trimmed();
    st->dispose();
    throw DbError(meldung, std::move(codes));
}

struct Status {
    Firebird::IStatus* roh = Firebird::fb_get_master_interface()->getStatus();
    Firebird::CheckStatusWrapper w{roh};
    ~Status()
    {
        if (roh)
            roh->dispose();
    }
    void pruefen(const QString& was)
    {
        if (roh->getState() & Firebird::IStatus::STATE_ERRORS)
            serviceFehler(std::exchange(roh, nullptr), was);
    }
};

}

Datensicherung::Seitenbelegung Datensicherung::seitenbelegung(Database& db)
{
    if (!db.attachment())
        throw DbError(QStringLiteral("Keine Verbindung zur Datenbank."));
    const unsigned char items[] = {isc_info_page_size, fb_info_pages_used, isc_info_end};
    unsigned char buf[128] = {};
    Status st;
    db.attachment()->getInfo(&st.w, sizeof items, items, sizeof buf, buf);
    st.pruefen(QStringLiteral("Seitenbelegung"));
    Seitenbelegung r;
    for (const unsigned char* p = buf; p + 3 <= buf + sizeof buf && *p != isc_info_end;) {
        const unsigned char item = *p++;
        if (item == isc_info_truncated || item == isc_info_error)
            break;
        const short len = short(isc_portable_integer(p, 2));
        p += 2;
        if (len < 0 || p + len > buf + sizeof buf)
            break;
        const qint64 wert = isc_portable_integer(p, len);
        if (item == isc_info_page_size)
            r.seitenGroesse = wert;
        else if (item == fb_info_pages_used)
            r.seitenBenutzt = wert;
        p += len;
    }
    return r;
}

QStringList Datensicherung::validieren(const QString& pfad, const ConnectOptions& anmeldung)
{
    using namespace Firebird;
    // "host:path" or "host/port:path" reaches that server's service manager; a
    // plain path the embedded engine's. (A drive letter is no host.)
    QString dienst = QStringLiteral("service_mgr");
    QString datei = pfad;
    const int doppelpunkt = int(pfad.indexOf(u':'));
    if (doppelpunkt > 1 && !pfad.startsWith(u'/')) {
        dienst = pfad.left(doppelpunkt + 1) + dienst;
        datei = pfad.mid(doppelpunkt + 1);
    }
    const QString was = QStringLiteral("Prüfung der Datenbank");
    IMaster* master = Firebird::fb_get_master_interface();
    Status st;
    IXpbBuilder* spb = master->getUtilInterface()->getXpbBuilder(&st.w, IXpbBuilder::SPB_ATTACH, nullptr, 0);
    st.pruefen(was);
    spb->insertString(&st.w, isc_spb_user_name, anmeldung.user.toUtf8().constData());
    if (!anmeldung.password.isEmpty())
        spb->insertString(&st.w, isc_spb_password, anmeldung.password.toUtf8().constData());
    const QByteArray anmelden(reinterpret_cast<const char*>(spb->getBuffer(&st.w)), int(spb->getBufferLength(&st.w)));
    spb->dispose();
    st.pruefen(was);
    IProvider* prov = master->getDispatcher();
    IService* svc = prov->attachServiceManager(&st.w, dienst.toUtf8().constData(), unsigned(anmelden.size()),
                                               reinterpret_cast<const unsigned char*>(anmelden.constData()));
    prov->release();
    st.pruefen(was);
    struct Abmelden {
        IService* s;
        ~Abmelden()
        {
            Status st2;
            s->detach(&st2.w);
            if (st2.roh->getState() & IStatus::STATE_ERRORS)
                s->release();
        }
    } abmelden{svc};

    IXpbBuilder* start = master->getUtilInterface()->getXpbBuilder(&st.w, IXpbBuilder::SPB_START, nullptr, 0);
    st.pruefen(was);
    start->insertTag(&st.w, isc_action_svc_validate);
    start->insertString(&st.w, isc_spb_dbname, datei.toUtf8().constData());
    const QByteArray auftrag(reinterpret_cast<const char*>(start->getBuffer(&st.w)), int(start->getBufferLength(&st.w)));
    start->dispose();
    st.pruefen(was);
    svc->start(&st.w, unsigned(auftrag.size()), reinterpret_cast<const unsigned char*>(auftrag.constData()));
    st.pruefen(was);

    // The report arrives line by line until the service has nothing more to say.
    QByteArray bericht;
    const unsigned char frage[] = {isc_info_svc_line};
    for (;;) {
        unsigned char puffer[8192];
        svc->query(&st.w, 0, nullptr, sizeof frage, frage, sizeof puffer, puffer);
        st.pruefen(was);
        if (puffer[0] != isc_info_svc_line)
            break;
        const int len = int(isc_portable_integer(puffer + 1, 2));
        if (len <= 0)
            break;
        bericht.append(reinterpret_cast<const char*>(puffer + 3), std::min(len, int(sizeof puffer) - 3));
        bericht.append('\n');
    }
    QStringList fehler;
    for (const QString& zeile : QString::fromLocal8Bit(bericht).split(u'\n', Qt::SkipEmptyParts)) {
        const QString z = zeile.trimmed();
        if (z.contains(QStringLiteral("Error"), Qt::CaseInsensitive) || z.contains(QStringLiteral("ERRORS found"))
            || z.contains(QStringLiteral("corrupt"), Qt::CaseInsensitive))
            fehler << z;
    }
    return fehler;
}

QString Datensicherung::dateiPruefen(Database& db, const QString& datei, bool unveraendert, bool ganz)
{
    const QFileInfo fi(datei);
    const qint64 groesse = fi.size();
    const Seitenbelegung b = seitenbelegung(db);
    if (b.seitenGroesse <= 0)
        return {};
    const qint64 vorhanden = groesse / b.seitenGroesse;
    if (vorhanden < b.seitenBenutzt) {
        qCWarning(lcSicherung) << datei << "holds" << vorhanden << "of" << b.seitenBenutzt << "pages in use";
        return QStringLiteral("Die Datei ist kürzer als die Datenbank, die sie enthalten soll: %1 von %2 Seiten sind "
                              "vorhanden. Sie wurde beim Kopieren, Übertragen oder Wiederherstellen abgeschnitten.")
            .arg(vorhanden)
            .arg(b.seitenBenutzt);
    }
    if (!ganz && (groesse > kVollpruefungBytes || unveraendert)) {
        // Too large to read whole at every start, or read whole before and
        // written by nobody since: the last pages in use must be pages of the
        // engine (a known page type), not foreign bytes.
        QFile f(datei);
        if (!f.open(QIODevice::ReadOnly))
            return {}; // a server's file: the engine read it, the rest the validation of a backup shows
        for (qint64 seite = std::max<qint64>(0, b.seitenBenutzt - 16); seite < b.seitenBenutzt; ++seite) {
            char typ = 0;
            if (!f.seek(seite * b.seitenGroesse) || f.read(&typ, 1) != 1 || quint8(typ) > 10) {
                qCWarning(lcSicherung) << datei << "page" << seite << "has type" << int(quint8(typ));
                return QStringLiteral("Die Seite %1 der Datenbank ist beschädigt (unbekannter Seitentyp).").arg(seite);
            }
        }
        return {};
    }
    QStringList fehler;
    try {
        fehler = validieren(db.path(), db.options());
    } catch (const DbError& e) {
        if (e.isConnectionLost())
            throw;
        qCWarning(lcSicherung).noquote() << "validation of" << datei << "failed:" << e.message();
        return QStringLiteral("Die Prüfung der Datenbankseiten brach ab, weil Seiten der Datei nicht lesbar sind.");
    }
    if (fehler.isEmpty())
        return {};
    for (const QString& f : fehler)
        qCWarning(lcSicherung).noquote() << "validation:" << f;
    static const QRegularExpression tabelle(QStringLiteral("\\(([A-Z0-9_$]+)\\)\\s*:\\s*(\\d+) ERRORS found"));
    QStringList tabellen;
    for (const QString& f : fehler)
        if (const QRegularExpressionMatch m = tabelle.match(f); m.hasMatch())
            tabellen << QStringLiteral("%1 (%2)").arg(m.captured(1), m.captured(2));
    if (tabellen.isEmpty())
        return QStringLiteral("Die Prüfung der Datenbankseiten fand beschädigte Seiten.");
    return QStringLiteral("Die Prüfung der Datenbankseiten fand beschädigte Seiten in den Tabellen %1 (Anzahl der Fehler in "
                          "Klammern).")
        .arg(tabellen.join(QStringLiteral(", ")));
}

QString Datensicherung::pfadPruefen(const QString& datei)
{
    const QFileInfo fi(datei);
    if (fi.isSymLink() && !fi.exists())
        return QStringLiteral("An Stelle der Datenbankdatei steht ein Verweis auf %1, das es nicht gibt.")
            .arg(fi.symLinkTarget().isEmpty() ? QStringLiteral("eine Datei") : fi.symLinkTarget());
    if (!fi.exists())
        return {};
    if (fi.isDir())
        return QStringLiteral("An Stelle der Datenbankdatei steht ein Ordner.");
    if (!fi.isFile())
        return QStringLiteral("An Stelle der Datenbankdatei steht keine gewöhnliche Datei.");
    return {};
}

QString Datensicherung::oeffnenFehler(const DbError& e)
{
    qCWarning(lcSicherung).noquote() << "opening the database failed:" << e.message();
    if (e.hasCode(isc_bad_db_format) || e.hasCode(isc_wrong_ods) || e.hasCode(isc_badodsver))
        return QStringLiteral("Die Datei ist keine lesbare Datenbank: ihre Kopfseite ist beschädigt oder fehlt, oder sie ist "
                              "keine Datenbank.");
    if (e.message().contains(QStringLiteral("less than expected")))
        return QStringLiteral("Die Datei ist kürzer als die Datenbank, die sie enthalten soll: Seiten der Datenbank fehlen. "
                              "Sie wurde beim Kopieren, Übertragen oder Wiederherstellen abgeschnitten.");
    if (e.hasCode(isc_db_corrupt) || e.hasCode(isc_bad_checksum))
        return QStringLiteral("Die Datei ist beschädigt: Seiten der Datenbank sind nicht lesbar.");
    if (e.hasCode(isc_io_error) || e.hasCode(isc_io_open_err) || e.hasCode(isc_io_read_err))
        return e.message().contains(QStringLiteral("No such file"))
            ? QStringLiteral("Die Datenbankdatei ist nicht vorhanden.")
            : QStringLiteral("Die Datei kann nicht gelesen werden (Zugriffsrechte oder Datenträger).");
    if (e.message().contains(QStringLiteral("crypt"), Qt::CaseInsensitive))
        return QStringLiteral("Die Datei ist beschädigt: Seiten der Datenbank enthalten fremde Daten.");
    return QStringLiteral("Die Datenbank kann nicht geöffnet werden (Fehlercode %1).")
        .arg(e.codes().empty() ? 0L : e.codes().front());
}

Ersatzsicherung Datensicherung::neuesteSicherung(const QString& userDatenPfad)
{
    Ersatzsicherung r;
    const QFileInfo kopie(mitTrenner(userDatenPfad) + kHauptDatenbank + QStringLiteral("vor_restore"));
    if (kopie.isFile() && kopie.size() > 0)
        r = {kopie.absoluteFilePath(), false, kopie.lastModified()};
    QString ordner;
    try {
        ordner = IniFile(mitTrenner(userDatenPfad) + QStringLiteral("DOMV.INI")).readString(QStringLiteral("BACKUP"), QStringLiteral("NACH"));
    } catch (const std::exception& e) {
        qCWarning(lcSicherung) << "DOMV.INI not read:" << e.what();
    }
    if (!ordner.trimmed().isEmpty()) {
        const QFileInfoList archive = QDir(ordner).entryInfoList({QStringLiteral("DOMVIRA2011vom*.001")}, QDir::Files, QDir::Time);
        if (!archive.isEmpty() && (r.datei.isEmpty() || archive.first().lastModified() > r.stand))
            r = {archive.first().absoluteFilePath(), true, archive.first().lastModified()};
    }
    return r;
}

QString Datensicherung::ersatzEinsetzen(const Ersatzsicherung& ersatz, const QString& datenPfad, const QString& praefix,
                                        const QString& gbak, const ConnectOptions& anmeldung, QString* beiseite)
{
    const QString ziel = mitTrenner(datenPfad) + kHauptDatenbank;
    const QString neu = wiederherstellungsDatei(datenPfad, Daten);
    QFile::remove(neu);
    // The backup file: the archive's, unpacked into a folder of its own, or one
    // that gbak writes from a copy of the safety copy, so that a damaged copy ends
    // gbak, never the program. Either is read back by gbak beside the database
    // (through a local server: into a file the server owns).
    QTemporaryDir ordner(mitTrenner(datenPfad) + QStringLiteral("entpacken-XXXXXX"));
    if (!ordner.isValid())
        return ordner.errorString();
    const QString fdg = ordner.filePath(kGbakDatei);
    const Gbak werkzeug(gbak, anmeldung);
    if (ersatz.archiv) {
        const ArchivErgebnis r = SicherungsArchiv::entpacken(ersatz.datei, ordner.path());
        if (!r.ok())
            return r.text;
    } else {
        const QString kopie = ordner.filePath(kHauptDatenbank);
        try {
            CopyFileTo(ersatz.datei, kopie);
        } catch (const DateiFehler& e) {
            return e.message();
        }
        const GbakLauf lauf = werkzeug.sichern(kopie, fdg);
        QFile::remove(kopie);
        if (!lauf.ok())
            return lauf.gestartet ? QStringLiteral("Die Sicherheitskopie ist nicht lesbar: gbak konnte sie nicht sichern "
                                                   "(GBAK-Fehlercode %1).")
                                        .arg(lauf.code)
                                  : nichtGefunden(QStringLiteral("Wiederherstellung"));
    }
    const GbakLauf lauf = werkzeug.wiederherstellen(fdg, praefix + neu, true, true);
    QFile::remove(fdg);
    if (!lauf.ok()) {
        QFile::remove(neu);
        return lauf.gestartet ? QStringLiteral("gbak konnte die Sicherung nicht in die Datei %1 zurückschreiben (GBAK-Fehlercode %2).")
                                    .arg(neu)
                                    .arg(lauf.code)
                              : nichtGefunden(QStringLiteral("Wiederherstellung"));
    }
    QString fehler;
    try {
        Database db;
        db.open(praefix + neu, anmeldung);
        fehler = grundtabellenPruefen(db);
        db.close();
    } catch (const DbError& e) {
        fehler = e.message();
    }
    if (fehler.isEmpty()) {
        // Kept, not deleted: whatever it still holds may be needed.
        const QString defekt = defektName(ziel);
        const bool vorhanden = eintragVorhanden(ziel);
        if (vorhanden && std::rename(QFile::encodeName(ziel).constData(), QFile::encodeName(defekt).constData()) != 0) {
            fehler = QString::fromLocal8Bit(std::strerror(errno));
        } else if (fehler = dateiErsetzen(neu, ziel, praefix.isEmpty()); !fehler.isEmpty()) {
            if (vorhanden)
                std::rename(QFile::encodeName(defekt).constData(), QFile::encodeName(ziel).constData());
        } else if (beiseite) {
            *beiseite = vorhanden ? defekt : QString();
        }
    }
    if (!fehler.isEmpty())
        QFile::remove(neu);
    return fehler;
}

namespace {
// The firm's own layouts of a report backup: unpacked and read back by gbak into
// a scratch file (a file gbak has just written is whole), then copied into `ziel`.
int eigeneBerichteUebernehmen(const QString& archiv, Database& ziel, const QString& gbak, const ConnectOptions& anmeldung)
{
    QTemporaryDir tmp(QDir::tempPath() + QStringLiteral("/domv-berichte-XXXXXX"));
    if (!tmp.isValid())
        return 0;
    if (const ArchivErgebnis r = SicherungsArchiv::entpacken(archiv, tmp.path()); !r.ok()) {
        qCWarning(lcSicherung).noquote() << archiv << "not unpacked:" << r.text;
        return 0;
    }
    const QString fdb = tmp.filePath(QStringLiteral("berichte.fdb"));
    if (!Gbak(gbak, anmeldung).wiederherstellen(tmp.filePath(kBerichteGbakDatei), fdb, true, true).ok()) {
        qCWarning(lcSicherung).noquote() << archiv << "not read back by gbak";
        return 0;
    }
    Database alt;
    alt.open(fdb, anmeldung);
    Query q(alt, QStringLiteral("select NR, TYP, NAME, REPORT, DATUM from QRREPORT where NR >= :NR order by NR"));
    q.bind(QStringLiteral("NR"), report::ReportStore::kFirstUserNr);
    q.exec();
    int n = 0;
    int hoechste = 0;
    UnitOfWork arbeit(ziel);
    while (q.next()) {
        ziel.execute(QStringLiteral("insert into QRREPORT (NR, TYP, NAME, REPORT, DATUM) values (:NR, :TYP, :NAME, :REPORT, :DATUM)"),
                     {{QStringLiteral("NR"), q.value(0)},
                      {QStringLiteral("TYP"), q.value(1)},
                      {QStringLiteral("NAME"), q.value(2)},
                      {QStringLiteral("REPORT"), q.value(3)},
                      {QStringLiteral("DATUM"), q.value(4)}});
        hoechste = std::max(hoechste, q.value(0).toInt());
        ++n;
    }
    arbeit.commit();
    if (n > 0) {
        // New layouts are numbered after the ones taken over (DDL takes no parameters).
        ziel.execute(QStringLiteral("set generator QRREPORT_NR_GEN to %1").arg(hoechste));
        ziel.commitRetaining();
    }
    return n;
}
}

QFileInfoList Datensicherung::berichtsSicherungen(const QString& userDatenPfad)
{
    QString ordner;
    try {
        ordner = IniFile(mitTrenner(userDatenPfad) + QStringLiteral("DOMV.INI")).readString(QStringLiteral("BACKUP"), QStringLiteral("BNACH"));
    } catch (const std::exception& e) {
        qCWarning(lcSicherung) << "DOMV.INI not read:" << e.what();
    }
    if (ordner.trimmed().isEmpty())
        return {};
    return QDir(ordner).entryInfoList({QStringLiteral("BerichteDOMVIRAvom*.001")}, QDir::Files, QDir::Time);
}

Datensicherung::BerichteNeuaufbau Datensicherung::berichteNeuAufbauen(const QString& datei, const DatabaseSettings& settings,
                                                                      const QString& userDatenPfad, const QString& gbak)
{
    BerichteNeuaufbau r;
    if (eintragVorhanden(datei)) {
        // Kept, not deleted: what it still holds may be needed.
        r.beiseite = defektName(datei);
        if (std::rename(QFile::encodeName(datei).constData(), QFile::encodeName(r.beiseite).constData()) != 0)
            throw DbError(QStringLiteral("%1: die beschädigte Datei kann nicht umbenannt werden (%2).")
                              .arg(datei, QString::fromLocal8Bit(std::strerror(errno))));
    }
    berichteDatenbankAnlegen(datei, settings);
    ConnectOptions anmeldung;
    anmeldung.user = settings.user;
    anmeldung.password = settings.password;
    if (gbak.isEmpty())
        return r;
    for (const QFileInfo& archiv : berichtsSicherungen(userDatenPfad)) {
        try {
            Database neu;
            neu.open(lokalerServerPraefix(settings) + datei, anmeldung);
            const int n = eigeneBerichteUebernehmen(archiv.absoluteFilePath(), neu, gbak, anmeldung);
            neu.close();
            if (n > 0) {
                r.eigene = n;
                r.sicherung = archiv.absoluteFilePath();
                r.stand = archiv.lastModified();
                break;
            }
        } catch (const DbError& e) {
            qCWarning(lcSicherung).noquote() << "layouts of" << archiv.absoluteFilePath() << "not taken:" << e.message();
        }
    }
    return r;
}

// ---------------------------------------------------------------- reorganisation

Datensicherung::Ergebnis Datensicherung::reorganisieren()
{
    return umschreiben(true);
}

Datensicherung::Ergebnis Datensicherung::neuSchreiben()
{
    return umschreiben(false);
}

Datensicherung::Ergebnis Datensicherung::umschreiben(bool beendenDanach)
{
    Wiederverbindung wieder{*this};
    sanduhr(true);
    if (!m_u.haupt || !m_u.haupt->isConnected() || AndereBenutzer::zaehlen(*m_u.haupt) > 0) {
        sanduhr(false);
        // The rewrite at the start waits for a start without other workstations.
        if (beendenDanach)
            MsgDlg(anderer(QStringLiteral("Reorganisation")), MsgKind::Warning);
        return Ergebnis::Abgebrochen;
    }
    // The report database stays connected.
    Database* berichte = std::exchange(m_u.berichte, nullptr);
    trennen();
    m_u.berichte = berichte;

    sicherungsdateiRotieren(m_u.userDatenPfad);
    const QString datei = sicherungsDatei(Daten);
    if (!datenbankSichern(m_u.datenbankPfad, datei, QStringLiteral("Reorganisation"), QStringLiteral("reorganisiert")))
        return Ergebnis::Fehler;
    const Gbak gbak(m_u.gbak, m_u.anmeldung);

    if (datenbankLokal(m_u.datenPfad)) {
        // Read back into a new file beside the database, which takes the
        // database's place only once it opens; until then the database is untouched.
        const QString lokal = lokalerPfad(Daten);
        const QString praefix = m_u.datenbankPfad.endsWith(lokal) ? m_u.datenbankPfad.chopped(lokal.size()) : QString();
        const QString neu = m_u.datenPfad + kReorgDatei;
        QFile::remove(neu);
        const GbakLauf lauf = gbak.wiederherstellen(datei, praefix + neu, false, false);
        if (!lauf.gestartet)
            return nichtGestartet(QStringLiteral("Reorganisation"));
        QString geprueft = lauf.code == 0 ? oeffnenPruefen(praefix + neu, m_u.anmeldung) : QString();
        if (lauf.code != 0 || !geprueft.isEmpty()) {
            QFile::remove(neu);
            verbinden();
            MsgDlg(gbakFehler(QStringLiteral("reorganisiert"), lauf) + (geprueft.isEmpty() ? QString() : QStringLiteral("\r\r") + geprueft),
                   MsgKind::Warning);
            return Ergebnis::Fehler;
        }
        if (praefix.isEmpty() && QFileInfo(neu).ownerId() == ::geteuid() && !QFile::setPermissions(neu, FileWrite::kOwnerOnly))
            qCWarning(lcSicherung) << "cannot restrict" << neu;
        if (std::rename(QFile::encodeName(neu).constData(), QFile::encodeName(lokal).constData()) != 0) {
            const QString grund = QString::fromLocal8Bit(std::strerror(errno));
            QFile::remove(neu);
            verbinden();
            MsgDlg(QStringLiteral("Achtung: Die Datenbank konnte nicht reorganisiert werden (") + grund + QStringLiteral("). ") + kKontaktieren,
                   MsgKind::Warning);
            return Ergebnis::Fehler;
        }
    } else {
        // A workstation cannot put a file beside the server's database: it proves
        // the backup file on this PC first, then replaces the database.
        const QString probe = m_u.tempPfad + kTestDatenbank;
        const GbakLauf test = gbak.wiederherstellen(datei, probe, true, false);
        const QString geprueft = test.ok() ? oeffnenPruefen(probe, m_u.anmeldung) : QString();
        QFile::remove(probe);
        if (!test.gestartet)
            return nichtGestartet(QStringLiteral("Reorganisation"));
        if (test.code != 0 || !geprueft.isEmpty()) {
            verbinden();
            MsgDlg(gbakFehler(QStringLiteral("reorganisiert"), test) + (geprueft.isEmpty() ? QString() : QStringLiteral("\r\r") + geprueft),
                   MsgKind::Warning);
            return Ergebnis::Fehler;
        }
        const GbakLauf lauf = gbak.wiederherstellen(datei, m_u.datenbankPfad, true, false);
        if (!lauf.gestartet)
            return nichtGestartet(QStringLiteral("Reorganisation"));
        if (lauf.code != 0) {
            MsgDlg(gbakFehler(QStringLiteral("reorganisiert"), lauf), MsgKind::Error);
            if (!beendenDanach) {
                verbinden();
                return Ergebnis::Fehler;
            }
        }
    }
    if (!beendenDanach) {
        verbinden();
        return Ergebnis::Erfolgreich;
    }
    MsgDlg(neustartText(m_u.programmTitel), MsgKind::Information);
    m_getrennt = false;
    return beenden(true);
}

}
