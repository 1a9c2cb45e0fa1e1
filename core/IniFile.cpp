/*
 * Holds a settings file in memory as ordered sections with hash indexes, and compares the file's
 * stat with the last load before it answers a read or takes a change. When the stat differs, the
 * bytes are read again and either parsed or matched with a parse that another object left in a
 * process-wide table behind one mutex. Changes run through aendern, which applies them in memory
 * and then saves at once or, inside a batch, queues them in m_offen. A reload applies that queue
 * again, so it keeps its order until the batch is written or dropped.
 */
#include "core/IniFile.h"
#include "core/FileWrite.h"
#include "core/db/Win1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <mutex>
#include <stdexcept>
#include <sys/stat.h>

namespace domv {

IniFile::IniFile(QString fileName)
    : m_fileName(std::move(fileName))
{
}

namespace {
// Both indexes are filled and searched through this folding, so "Fenster" and "FENSTER" meet in
// one slot. The spelling that came first stays in the entry and is the one written back.
QString folded(const QString& name)
{
    return name.toCaseFolded();
}
}

// The pointer leads into the entries vector and holds only until the next add, remove or reload.
IniFile::Entry* IniFile::Section::entry(const QString& key)
{
    const auto it = index.constFind(folded(key));
    return it == index.constEnd() ? nullptr : &entries[size_t(*it)];
}

// Does not look for an existing key: a second add of the same key would leave two entries with the
// index on the later one. Callers therefore ask entry() first.
void IniFile::Section::add(const QString& key, const QString& value)
{
    index.insert(folded(key), qsizetype(entries.size()));
    entries.push_back({key, value});
}

bool IniFile::Section::remove(const QString& key)
{
    const auto it = index.constFind(folded(key));
    if (it == index.constEnd())
        return false;
    entries.erase(entries.begin() + *it);
    // Positions behind the erased entry move down by one, so the index is built anew: with entries
    // 0 to 3 and 1 removed, the old 2 and 3 are now found at 1 and 2.
    index.clear();
    for (size_t i = 0; i < entries.size(); ++i)
        index.insert(folded(entries[i].key), qsizetype(i));
    return true;
}

namespace {
// What tells a changed file: one stat per read (a replaced file has another
// inode, a rewritten one another time to the nanosecond or size).
struct Dateistand {
    qint64 mtimeNs = 0;
    quint64 inode = 0;
    qint64 size = -1;
};

// A file that cannot be queried gives size -1 and zeros, the same state a new IniFile starts with.
// A missing file is thus not even opened at the first read.
Dateistand dateistand(const QString& name)
{
    struct stat st {};
    if (::stat(QFile::encodeName(name).constData(), &st) != 0)
        return {};
    return {qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec, quint64(st.st_ino), qint64(st.st_size)};
}
}

// One parse together with the bytes it came from, which tell whether it still fits.
struct IniFile::Geteilt {
    QByteArray bytes;
    std::vector<Section> sections;
    QHash<QString, qsizetype> sectionIndex;
};

namespace {
// Never destroyed: a window closed at the very end may still read or save its settings.
std::mutex& geteiltSperre()
{
    static std::mutex& m = *new std::mutex;
    return m;
}
}

// The caller holds geteiltSperre for as long as it uses the returned table.
QHash<QString, IniFile::Geteilt>& IniFile::geteilt()
{
    static QHash<QString, Geteilt>& alle = *new QHash<QString, Geteilt>;
    return alle;
}

// The bytes decide, not the time stamp: an entry left from older content does not match and the
// caller parses for itself. Sections and index are copied as a pair, because the index holds
// positions in that very vector.
bool IniFile::geteiltNehmen(const QByteArray& bytes) const
{
    const std::lock_guard lock(geteiltSperre());
    const auto& alle = geteilt();
    const auto it = alle.constFind(m_fileName);
    if (it == alle.constEnd() || it->bytes != bytes)
        return false;
    m_sections = it->sections;
    m_sectionIndex = it->sectionIndex;
    return true;
}

void IniFile::geteiltAblegen() const
{
    const std::lock_guard lock(geteiltSperre());
    auto& alle = geteilt();
    // Bounds the table to 16 file names: a seventeenth empties it first, while a known name only
    // replaces its own entry. What is lost costs another parse and nothing else.
    if (alle.size() >= 16 && !alle.contains(m_fileName))
        alle.clear();
    alle[m_fileName] = Geteilt{m_loadedBytes, m_sections, m_sectionIndex};
}

void IniFile::reloadIfChanged() const
{
    // Taken before the bytes are read: if someone writes in between, the next call sees a
    // different stat and reads again. Taken afterwards, the new stat could stand for old bytes.
    const Dateistand stand = dateistand(m_fileName);
    if (stand.mtimeNs == m_loadedStamp && stand.inode == m_loadedInode && stand.size == m_loadedSize)
        return;
    m_loadedStamp = stand.mtimeNs;
    m_loadedInode = stand.inode;
    m_loadedSize = stand.size;
    m_sections.clear();
    m_sectionIndex.clear();
    m_loadedBytes.clear();
    QFile f(m_fileName);
    // Read in one go: a settings file is small, the device's buffer would only be copied.
    if (f.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        m_loadedBytes = f.readAll();
        // The same bytes as another object of this file read or wrote: its sections.
        if (!geteiltNehmen(m_loadedBytes)) {
            parsen(m_loadedBytes);
            // Shared before the pending changes are applied below, so other objects get what the
            // file holds and not an unwritten batch.
            geteiltAblegen();
        }
    }
    // Changes of an open batch stay on top of what others wrote.
    for (const Aenderung& a : m_offen)
        anwenden(a);
}

// Expects m_sections and the index to be empty or consistent and appends to them. Lines split at
// the line feed, and trimming takes off the carriage return. Entries ahead of the first section
// header are skipped, and a section header that occurs twice continues the first section.
void IniFile::parsen(const QByteArray& data) const
{
    Section* current = nullptr;
    for (const QByteArray& rawLine : data.split('\n')) {
        const QString line = win1252::decode(rawLine).trimmed();
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[')) {
            const qsizetype close = line.indexOf(u']');
            // For "[Fenster]" the bracket closes at 8, so 7 characters from position 1 are taken;
            // without a closing bracket the length -1 takes the rest of the line. The pointer is
            // set anew at each header, as adding a section may move the others.
            current = &findOrAdd(line.mid(1, close < 0 ? -1 : close - 1).trimmed());
            continue;
        }
        if (!current)
            continue;
        // Only the first "=" divides: "a/b = 1=2" gives the key "a/b" and the value "1=2". A line
        // without one becomes a key with an empty value.
        const qsizetype eq = line.indexOf(u'=');
        const QString key = (eq < 0 ? line : line.left(eq)).trimmed();
        QString value = eq < 0 ? QString() : line.mid(eq + 1).trimmed();
        // Takes off one pair of equal quotes, which keeps blanks inside them from the trimming
        // above. The size check leaves a value that is a single quote character alone.
        if (value.size() >= 2 && ((value.startsWith(u'"') && value.endsWith(u'"')) || (value.startsWith(u'\'') && value.endsWith(u'\''))))
            value = value.mid(1, value.size() - 2);
        // the first occurrence wins, as the Windows reader does
        if (!current->entry(key))
            current->add(key, value);
    }
}

IniFile::Section* IniFile::find(const QString& section) const
{
    const auto it = m_sectionIndex.constFind(folded(section));
    return it == m_sectionIndex.constEnd() ? nullptr : &m_sections[size_t(*it)];
}

// The reference is good until the next section is added or erased, since the vector may then move
// its elements.
IniFile::Section& IniFile::findOrAdd(const QString& section) const
{
    if (Section* s = find(section))
        return *s;
    m_sectionIndex.insert(folded(section), qsizetype(m_sections.size()));
    m_sections.push_back({section, {}, {}});
    return m_sections.back();
}

QString IniFile::readString(const QString& section, const QString& key, const QString& def) const
{
    reloadIfChanged();
    if (Section* s = find(section))
        if (const Entry* e = s->entry(key))
            return e->value;
    return def;
}

int IniFile::readInteger(const QString& section, const QString& key, int def) const
{
    const QString s = readString(section, key).trimmed();
    bool ok = false;
    // "0x1F" gives 31 and "-5" gives -5. Empty text, "12abc" or a number beyond int fails to
    // convert and yields def.
    int v = s.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive) ? s.mid(2).toInt(&ok, 16) : s.toInt(&ok);
    return ok ? v : def;
}

// Numbers other than 0 count as true; text that is no number falls back to def by way of 1 or 0.
bool IniFile::readBool(const QString& section, const QString& key, bool def) const
{
    return readInteger(section, key, def ? 1 : 0) != 0;
}

double IniFile::readFloat(const QString& section, const QString& key, double def) const
{
    QString s = readString(section, key).trimmed();
    // Accepts the decimal comma: "1,5" reads as 1.5. With a thousands point as well, "1.234,5"
    // turns into "1.234.5", does not convert and gives def.
    s.replace(u',', u'.');
    bool ok = false;
    const double v = s.toDouble(&ok);
    return ok ? v : def;
}

// Works on memory only and can be repeated: setting overwrites, and deleting something absent does
// nothing. reloadIfChanged relies on that when it plays a batch onto fresh content.
void IniFile::anwenden(const Aenderung& a) const
{
    switch (a.art) {
    case Aenderung::Setzen: {
        Section& s = findOrAdd(a.section);
        if (Entry* e = s.entry(a.key))
            e->value = a.value;
        else
            s.add(a.key, a.value);
        break;
    }
    case Aenderung::KeyLoeschen:
        if (Section* s = find(a.section))
            s->remove(a.key);
        break;
    case Aenderung::AbschnittLoeschen: {
        const auto it = m_sectionIndex.constFind(folded(a.section));
        if (it == m_sectionIndex.constEnd())
            break;
        m_sections.erase(m_sections.begin() + *it);
        m_sectionIndex.clear();
        for (size_t i = 0; i < m_sections.size(); ++i)
            m_sectionIndex.insert(folded(m_sections[i].name), qsizetype(i));
        break;
    }
    }
}

void IniFile::aendern(Aenderung a)
{
    reloadIfChanged();
    // A value that stands as it is already changes nothing: the file is not written
    // again. Not within a batch, whose own writes go on top of what others write meanwhile.
    if (a.art == Aenderung::Setzen && m_stapel == 0)
        if (Section* s = find(a.section))
            if (const Entry* e = s->entry(a.key); e && e->value == a.value)
                return;
    anwenden(a);
    if (m_stapel > 0)
        m_offen.push_back(std::move(a));
    else
        save();
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    QString clean = value;
    // A line break would end the value and start a new line at the next parse, so each such
    // character becomes a blank: "a", CR, LF, "b" is stored with two blanks.
    clean.replace(u'\r', u' ').replace(u'\n', u' ');
    aendern({Aenderung::Setzen, section, key, clean});
}

void IniFile::writeInteger(const QString& section, const QString& key, int value)
{
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString& section, const QString& key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool IniFile::sectionExists(const QString& section) const
{
    reloadIfChanged();
    return find(section) != nullptr;
}

bool IniFile::valueExists(const QString& section, const QString& key) const
{
    reloadIfChanged();
    Section* s = find(section);
    return s && s->entry(key);
}

QStringList IniFile::sections() const
{
    reloadIfChanged();
    QStringList out;
    for (const Section& s : m_sections)
        out << s.name;
    return out;
}

QStringList IniFile::keys(const QString& section) const
{
    reloadIfChanged();
    QStringList out;
    if (const Section* s = find(section))
        for (const Entry& e : s->entries)
            out << e.key;
    return out;
}

void IniFile::eraseSection(const QString& section)
{
    reloadIfChanged();
    // Within a batch the deletion is queued even if the section is absent now, because another
    // writer may add it before the batch is written. deleteKey does the same.
    if (!find(section) && m_stapel == 0)
        return;
    aendern({Aenderung::AbschnittLoeschen, section, {}, {}});
}

void IniFile::deleteKey(const QString& section, const QString& key)
{
    reloadIfChanged();
    Section* s = find(section);
    if ((!s || !s->entry(key)) && m_stapel == 0)
        return;
    aendern({Aenderung::KeyLoeschen, section, key, {}});
}

IniFile::Stapel::Stapel(IniFile& ini)
    : m_ini(ini)
{
    // A counter and not a flag, so batches can nest.
    ++m_ini.m_stapel;
}

IniFile::Stapel::~Stapel()
{
    if (!m_offen)
        return;
    // Not written: the pending changes are dropped and the file's state read again.
    if (--m_ini.m_stapel == 0 && !m_ini.m_offen.empty()) {
        m_ini.m_offen.clear();
        // dateistand gives -1 or a real size but not -2, so the next access is sure to reload,
        // even for a missing file.
        m_ini.m_loadedSize = -2;
    }
}

void IniFile::Stapel::schreiben()
{
    if (!m_offen)
        return;
    // An inner batch only lowers the counter; its changes wait for the outermost one. The reload
    // first merges what others wrote and puts the queue on top, and the queue is cleared only
    // after save, so a throw leaves it and the open batch as they were.
    if (m_ini.m_stapel == 1 && !m_ini.m_offen.empty()) {
        m_ini.reloadIfChanged();
        m_ini.save();
        m_ini.m_offen.clear();
    }
    m_offen = false;
    --m_ini.m_stapel;
}

void IniFile::save()
{
    QString text;
    for (const Section& s : m_sections) {
        text += u'[' + s.name + QStringLiteral("]\r\n");
        for (const Entry& e : s.entries)
            text += e.key + u'=' + e.value + QStringLiteral("\r\n");
        text += QStringLiteral("\r\n");
    }
    // Compared and written as WIN1252 bytes, the form in which parsen reads them.
    const QByteArray bytes = win1252::encode(text);
    // The same bytes as the file holds (it was read, or written, unchanged since):
    // nothing to replace and sync, as at most starts and closes. It is made the
    // owner's alone all the same, as a write would.
    if (m_loadedSize >= 0 && bytes == m_loadedBytes) {
        FileWrite::restrictToOwner(m_fileName);
        return;
    }
    QDir().mkpath(QFileInfo(m_fileName).absolutePath());
    FileWrite::replaceFileOrThrow(m_fileName, bytes,
                                  m_private ? QFileDevice::ReadOwner | QFileDevice::WriteOwner : QFileDevice::Permissions());
    // Remembers the state of the file just written, so the next access does not read back its own
    // write.
    const Dateistand stand = dateistand(m_fileName);
    m_loadedStamp = stand.mtimeNs;
    m_loadedInode = stand.inode;
    m_loadedSize = stand.size;
    m_loadedBytes = bytes;
}

}
