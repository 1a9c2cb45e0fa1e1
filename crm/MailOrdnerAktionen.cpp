#include "crm/MailOrdnerAktionen.h"

#include "core/FileWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace domv::MailOrdnerAktionen {

namespace {
const QString kStatus = QStringLiteral("STATUS");
const QString kPrioritaet = QStringLiteral("PRIORITAET");
const QString kMsgId = QStringLiteral("MSG_ID");

bool istNeu(const MailStore::Index& index, int zeile)
{
    return index.wert(zeile, kStatus).trimmed().toInt() == 0;
}

// An id not taken by a file of the folder: the id with "_2", "_3", ...
QString freieId(const QString& ordnerPfad, const QString& id)
{
    for (int n = 2;; ++n) {
        const QString kandidat = id + QStringLiteral("_%1").arg(n);
        if (!QFile::exists(ordnerPfad + kandidat + QStringLiteral(".msg")))
            return kandidat;
    }
}
}

bool AlsGelesen(MailStore::Index& index, int zeile)
{
    if (zeile < 0 || zeile >= index.anzahl() || !istNeu(index, zeile))
        return false;
    index.setzen(zeile, kStatus, QStringLiteral("1"));
    index.setzen(zeile, kPrioritaet, QStringLiteral("1"));
    return true;
}

bool FlagKlick(MailStore::Index& index, int zeile)
{
    if (zeile < 0 || zeile >= index.anzahl() || istNeu(index, zeile))
        return false;
    const int p = index.wert(zeile, kPrioritaet).trimmed().toInt();
    index.setzen(zeile, kPrioritaet, p == 1 ? QStringLiteral("2") : QStringLiteral("1"));
    return true;
}

// Moves the message of row z into the folder ziel (full path); its line for
// ziel's index, empty when the file stayed.
// The rows from the last to the first, each once: removing one leaves the others' numbers.
static void vonUntenOhneDoppelte(QList<int>& zeilen)
{
    std::sort(zeilen.begin(), zeilen.end(), std::greater<int>());
    zeilen.erase(std::unique(zeilen.begin(), zeilen.end()), zeilen.end());
}

static QString verschieben(const QString& quelle, const QString& ziel, MailStore::Index& index, int z)
{
    const QString id = index.wert(z, kMsgId);
    const QString datei = quelle + id + QStringLiteral(".msg");
    if (!QFile::exists(datei))
        return {};
    QString neueId = id;
    if (QFile::exists(ziel + id + QStringLiteral(".msg")))
        neueId = freieId(ziel, id);
    const QString zielDatei = ziel + neueId + QStringLiteral(".msg");
    if (!QFile::copy(datei, zielDatei))
        return {};
    QFile::setPermissions(zielDatei, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (!QFile::remove(datei)) {
        // The message stays where it was; no second copy.
        QFile::remove(zielDatei);
        return {};
    }
    MailStore::Index zeile;
    const int n = zeile.anfuegen();
    for (const QString& spalte : MailStore::Index::spalten())
        zeile.setzen(n, spalte, index.wert(z, spalte));
    zeile.setzen(n, kMsgId, neueId);
    return zeile.zeilenText(n);
}

LoeschErgebnis Loeschen(const QString& wurzel, const QString& ordner, MailStore::Index& index, QList<int> zeilen,
                        bool imPapierkorb, bool istPosteingang)
{
    LoeschErgebnis e;
    const QString hier = MailStore::ordnerPfad(wurzel, ordner);
    const QString papierkorb = MailStore::ordnerPfad(wurzel, MailStore::kPapierkorb);
    vonUntenOhneDoppelte(zeilen);
    QStringList behalten;
    for (int z : zeilen) {
        if (z < 0 || z >= index.anzahl())
            continue;
        const QString id = index.wert(z, kMsgId);
        const QString datei = hier + id + QStringLiteral(".msg");
        if (imPapierkorb) {
            if (QFile::exists(datei) && !QFile::remove(datei)) {
                ++e.uebersprungen;
                continue;
            }
            index.entfernen(z);
            ++e.entfernt;
            continue;
        }
        const QString zeile = verschieben(hier, papierkorb, index, z);
        if (zeile.isEmpty()) {
            ++e.uebersprungen;
            continue;
        }
        behalten.prepend(zeile);
        if (istPosteingang && istNeu(index, z))
            ++e.ungeleseneWeniger;
        index.entfernen(z);
        ++e.entfernt;
    }
    if (!behalten.isEmpty())
        MailStore::IndexZeilenAnfuegen(papierkorb + MailStore::kIndexDatei, behalten);
    return e;
}

QString PapierkorbBeschriftung(const QString& wurzel)
{
    const int n = int(QDir(MailStore::ordnerPfad(wurzel, MailStore::kPapierkorb))
                          .entryList({QStringLiteral("*.msg")}, QDir::Files)
                          .size());
    return n > 0 ? QStringLiteral("Papierkorb (%1)").arg(n) : QStringLiteral("Papierkorb");
}

Ungelesen UngeleseneTexte(int anzahl)
{
    if (anzahl <= 0)
        return {QStringLiteral("Posteingang"), QStringLiteral("&E-Mail"), QStringLiteral("Keine neuen Nachrichten.")};
    return {QStringLiteral("Posteingang (%1)").arg(anzahl), QStringLiteral("&E-Mail (%1)").arg(anzahl),
            anzahl == 1 ? QStringLiteral("Sie haben eine ungelesene Nachricht")
                        : QStringLiteral("Sie haben %1 ungelesene Nachrichten").arg(anzahl)};
}

bool IstStandardOrdner(const QString& beschriftung, int ebene)
{
    return ebene == 0
        && (beschriftung.startsWith(MailStore::kPosteingang) || beschriftung.startsWith(MailStore::kPapierkorb)
            || beschriftung == MailStore::kGesendet || beschriftung == QStringLiteral("Postausgang"));
}

QString NeuerOrdnerFehler(const QString& eltern, const QString& name)
{
    if (name.toUpper().contains(QStringLiteral("PAPIERKORB")))
        return QStringLiteral("\"Papierkorb\" darf nicht im Ordnernamen enthalten sein. Bitt einen anderen Namen eingeben.");
    if (name.contains(u'/') || name.contains(u'\\') || name == u"." || name == u"..")
        return QStringLiteral("Der Ordnername darf weder \"/\" noch \"\\\" enthalten.");
    if (QFileInfo::exists(QDir(eltern).filePath(name)))
        return QStringLiteral("Der Ordner ist bereits vorhanden.");
    return {};
}

bool OrdnerAnlegen(const QString& pfad)
{
    return FileWrite::makePrivatePath(pfad);
}

LoeschArt OrdnerLoeschArt(const QString& beschriftung, int ebene, bool unterPapierkorb)
{
    if (ebene == 0 && beschriftung.startsWith(MailStore::kPapierkorb))
        return LoeschArt::PapierkorbLeeren;
    if (IstStandardOrdner(beschriftung, ebene))
        return LoeschArt::Standard;
    if (ebene > 0 && unterPapierkorb)
        return LoeschArt::EndgueltigImPapierkorb;
    return LoeschArt::InPapierkorb;
}

QString OrdnerLoeschText(LoeschArt art, const QString& beschriftung)
{
    switch (art) {
    case LoeschArt::Standard:
        return QStringLiteral("Der Ordner \"") + beschriftung
            + QStringLiteral("\" kann nicht gelöscht werden, da es sich um ein Standard-Ordner handelt!");
    case LoeschArt::PapierkorbLeeren:
        return QStringLiteral("Der Ordner \"Papierkorb\" kann nicht gelöscht werden. Wollen Sie den Papierkorb leeren?");
    case LoeschArt::EndgueltigImPapierkorb:
        return QStringLiteral("Den Ordner \"") + beschriftung + QStringLiteral(" im Papierkorb wirklich endgültig löschen?");
    case LoeschArt::InPapierkorb:
        break;
    }
    return QStringLiteral("Möchten Sie den Ordner \"") + beschriftung + QStringLiteral("\" wirklich in den Papierkorb verschieben?");
}

bool OrdnerEndgueltigLoeschen(const QString& pfad)
{
    return QDir(pfad).removeRecursively();
}

QString UmbenennenFehler(const QString& beschriftung, int ebene)
{
    if (!IstStandardOrdner(beschriftung, ebene))
        return {};
    return QStringLiteral("Der Ordner \"") + beschriftung
        + QStringLiteral("\" kann nicht umbenannt werden, da es sich um ein Standard-Ordner handelt.");
}

bool OrdnerUmbenennen(const QString& pfad, const QString& neuerName)
{
    QDir d(pfad);
    const QString alt = QDir::cleanPath(d.absolutePath());
    if (neuerName.isEmpty() || neuerName.contains(u'/') || neuerName.contains(u'\\') || neuerName == u"." || neuerName == u"..")
        return false;
    const QString neu = QFileInfo(alt).dir().filePath(neuerName);
    if (QFileInfo::exists(neu))
        return false;
    return QDir().rename(alt, neu);
}

int Tiefe(const QString& pfad)
{
    int t = 0;
    for (const QString& u : QDir(pfad).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        t = std::max(t, 1 + Tiefe(QDir(pfad).filePath(u)));
    return t;
}

QString OrdnerZiehenFehler(const QString& beschriftung, int ebene, bool benutzerOrdner, int zielEbene, const QString& quelle)
{
    if (ebene == 0 && !benutzerOrdner)
        return QStringLiteral("Der Standard-Ordner \"") + beschriftung + QStringLiteral("\" kann nicht verschoben werden.");
    // Subfolders below level 2 would drop out of the tree.
    if (zielEbene >= 2 || zielEbene + 1 + Tiefe(quelle) > 2)
        return QStringLiteral("Das Verschieben des Ordners wurde abgebrochen. Es sind maximal 3 Ebenen erlaubt!");
    return {};
}

bool OrdnerVerschieben(const QString& quelle, const QString& ziel, QString* fehler, bool freierName)
{
    const QString q = QDir::cleanPath(quelle);
    const QString z = QDir::cleanPath(ziel);
    const auto scheitern = [&](const QString& text) {
        if (fehler)
            *fehler = text;
        return false;
    };
    if (!QFileInfo(q).isDir())
        return scheitern(QStringLiteral("Das Verschieben des Objektes \"") + q
                         + QStringLiteral("\" war nicht erfolgreich. Das Objekt konnte nicht gefunden werden!"));
    const QString name = QFileInfo(q).fileName();
    QString neu = QDir(z).filePath(name);
    for (int i = 2; freierName && QFileInfo::exists(neu); ++i)
        neu = QDir(z).filePath(name + QStringLiteral(" (%1)").arg(i));
    // Never into itself or one of its own subfolders, nor over a folder of that name.
    const bool inSichSelbst = z == q || z.startsWith(q + u'/');
    if (inSichSelbst || QFileInfo::exists(neu) || !QDir().rename(q, neu))
        return scheitern(QStringLiteral("Das Verschieben des Ordners \"") + q + QStringLiteral("\" nach \"") + z
                         + QStringLiteral("\" war nicht erfolgreich. Bitte überprüfen Sie die Schreibrechte!"));
    return true;
}

VerschiebeErgebnis NachrichtenVerschieben(const QString& wurzel, const QString& von, const QString& nach, MailStore::Index& index,
                                          QList<int> zeilen)
{
    VerschiebeErgebnis e;
    const QString quelle = MailStore::ordnerPfad(wurzel, von);
    const QString ziel = MailStore::ordnerPfad(wurzel, nach);
    if (QDir(quelle).canonicalPath() == QDir(ziel).canonicalPath())
        return e;
    vonUntenOhneDoppelte(zeilen);
    QStringList behalten;
    for (int z : zeilen) {
        if (z < 0 || z >= index.anzahl())
            continue;
        const QString zeile = verschieben(quelle, ziel, index, z);
        if (zeile.isEmpty()) {
            ++e.uebersprungen;
            continue;
        }
        behalten.prepend(zeile);
        index.entfernen(z);
        ++e.verschoben;
    }
    if (!behalten.isEmpty())
        MailStore::IndexZeilenAnfuegen(ziel + MailStore::kIndexDatei, behalten);
    return e;
}

}
