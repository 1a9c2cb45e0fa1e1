#include "core/IniFile.h"
#include "core/db/Win1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <stdexcept>

namespace domv {

IniFile::IniFile(QString fileName)
    : m_fileName(std::move(fileName))
{
}

void IniFile::reloadIfChanged() const
{
    const QFileInfo fi(m_fileName);
    const QDateTime stamp = fi.exists() ? fi.lastModified() : QDateTime();
    const qint64 size = fi.exists() ? fi.size() : -1;
    if (stamp == m_loadedStamp && size == m_loadedSize)
        return;
    m_loadedStamp = stamp;
    m_loadedSize = size;
    m_sections.clear();
    QFile f(m_fileName);
    if (!f.open(QIODevice::ReadOnly))
        return;
    const QByteArray data = f.readAll();
    Section* current = nullptr;
    for (const QByteArray& rawLine : data.split('\n')) {
        const QString line = win1252::decode(rawLine).trimmed();
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[')) {
            const qsizetype close = line.indexOf(u']');
            const QString name = line.mid(1, close < 0 ? -1 : close - 1).trimmed();
            current = find(name);
            if (!current) {
                m_sections.push_back({name, {}});
                current = &m_sections.back();
            }
            continue;
        }
        if (!current)
            continue;
        const qsizetype eq = line.indexOf(u'=');
        const QString key = (eq < 0 ? line : line.left(eq)).trimmed();
        QString value = eq < 0 ? QString() : line.mid(eq + 1).trimmed();
        if (value.size() >= 2 && ((value.startsWith(u'"') && value.endsWith(u'"')) || (value.startsWith(u'\'') && value.endsWith(u'\''))))
            value = value.mid(1, value.size() - 2);
        bool replaced = false;
        for (Entry& e : current->entries) {
            if (e.key.compare(key, Qt::CaseInsensitive) == 0) {
                replaced = true; // the first occurrence wins, as the Windows reader does
                break;
            }
        }
        if (!replaced)
            current->entries.push_back({key, value});
    }
}

IniFile::Section* IniFile::find(const QString& section) const
{
    for (Section& s : m_sections)
        if (s.name.compare(section, Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

QString IniFile::readString(const QString& section, const QString& key, const QString& def) const
{
    reloadIfChanged();
    if (const Section* s = find(section))
        for (const Entry& e : s->entries)
            if (e.key.compare(key, Qt::CaseInsensitive) == 0)
                return e.value;
    return def;
}

int IniFile::readInteger(const QString& section, const QString& key, int def) const
{
    const QString s = readString(section, key).trimmed();
    bool ok = false;
    int v = s.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive) ? s.mid(2).toInt(&ok, 16) : s.toInt(&ok);
    return ok ? v : def;
}

bool IniFile::readBool(const QString& section, const QString& key, bool def) const
{
    return readInteger(section, key, def ? 1 : 0) != 0;
}

double IniFile::readFloat(const QString& section, const QString& key, double def) const
{
    QString s = readString(section, key).trimmed();
    s.replace(u',', u'.');
    bool ok = false;
    const double v = s.toDouble(&ok);
    return ok ? v : def;
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    reloadIfChanged();
    QString clean = value;
    clean.replace(u'\r', u' ').replace(u'\n', u' ');
    Section* s = find(section);
    if (!s) {
        m_sections.push_back({section, {}});
        s = &m_sections.back();
    }
    bool found = false;
    for (Entry& e : s->entries) {
        if (e.key.compare(key, Qt::CaseInsensitive) == 0) {
            e.value = clean;
            found = true;
            break;
        }
    }
    if (!found)
        s->entries.push_back({key, clean});
    save();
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
    if (const Section* s = find(section))
        for (const Entry& e : s->entries)
            if (e.key.compare(key, Qt::CaseInsensitive) == 0)
                return true;
    return false;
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
    const auto before = m_sections.size();
    std::erase_if(m_sections, [&](const Section& s) { return s.name.compare(section, Qt::CaseInsensitive) == 0; });
    if (m_sections.size() != before)
        save();
}

void IniFile::deleteKey(const QString& section, const QString& key)
{
    reloadIfChanged();
    if (Section* s = find(section)) {
        const auto before = s->entries.size();
        std::erase_if(s->entries, [&](const Entry& e) { return e.key.compare(key, Qt::CaseInsensitive) == 0; });
        if (s->entries.size() != before)
            save();
    }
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
    QDir().mkpath(QFileInfo(m_fileName).absolutePath());
    QSaveFile f(m_fileName);
    if (!f.open(QIODevice::WriteOnly))
        throw std::runtime_error(("Die Datei " + m_fileName + " kann nicht geschrieben werden: " + f.errorString()).toStdString());
    if (m_private)
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    f.write(win1252::encode(text));
    if (!f.commit())
        throw std::runtime_error(("Die Datei " + m_fileName + " kann nicht geschrieben werden: " + f.errorString()).toStdString());
    const QFileInfo fi(m_fileName);
    m_loadedStamp = fi.lastModified();
    m_loadedSize = fi.size();
}

}
