#pragma once
#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>
#include <vector>

namespace domv {

// A settings file with the rules of Windows profile files: section and key names
// are case-insensitive, keys may hold any character but "=" (also "/"), values
// are single lines of WIN1252 text, and every write reaches the file at once
// (or, inside a batch, when the batch is written).
class IniFile {
public:
    explicit IniFile(QString fileName);

    const QString& fileName() const { return m_fileName; }

    QString readString(const QString& section, const QString& key, const QString& def = {}) const;
    int readInteger(const QString& section, const QString& key, int def = 0) const;
    bool readBool(const QString& section, const QString& key, bool def = false) const;
    double readFloat(const QString& section, const QString& key, double def = 0.0) const;

    void writeString(const QString& section, const QString& key, const QString& value);
    void writeInteger(const QString& section, const QString& key, int value);
    void writeBool(const QString& section, const QString& key, bool value);

    bool sectionExists(const QString& section) const;
    bool valueExists(const QString& section, const QString& key) const;
    QStringList sections() const;
    QStringList keys(const QString& section) const;
    void eraseSection(const QString& section);
    void deleteKey(const QString& section, const QString& key);

    // Only the owner may read the file (it may hold a secret).
    void setPrivate(bool on) { m_private = on; }

    // While a batch of this object is open, its writes stay in memory and reach the
    // file together when the batch is written: a series of settings costs one
    // write to disk instead of one per key. A batch left without writing leaves
    // the file as it was. Other objects of the same file see the batch's values
    // once written; what they wrote in between is kept, except the keys the
    // batch writes itself.
    class Stapel {
    public:
        explicit Stapel(IniFile& ini);
        ~Stapel();
        Stapel(const Stapel&) = delete;
        Stapel& operator=(const Stapel&) = delete;
        // Throws as a single write does; the changes stay pending then.
        void schreiben();

    private:
        IniFile& m_ini;
        bool m_offen = true;
    };

private:
    struct Entry {
        QString key;
        QString value;
    };
    // Entries in file order, found by their case-folded key through a hash (a
    // file of many thousand keys reads in linear time).
    struct Section {
        QString name;
        std::vector<Entry> entries;
        QHash<QString, qsizetype> index;
        Entry* entry(const QString& key);
        void add(const QString& key, const QString& value);
        bool remove(const QString& key);
    };
    // A change kept for a batch, applied again when the file is read anew.
    struct Aenderung {
        enum Art { Setzen, KeyLoeschen, AbschnittLoeschen } art;
        QString section, key, value;
    };
    void anwenden(const Aenderung& a) const;
    void aendern(Aenderung a);
    void reloadIfChanged() const;
    void save();
    void parsen(const QByteArray& data) const;
    // The sections of the bytes an object of this process last read, for the
    // other objects of the same file: windows that make an object for
    // each read of their settings then parse the file once per change.
    struct Geteilt;
    static QHash<QString, Geteilt>& geteilt();
    bool geteiltNehmen(const QByteArray& bytes) const;
    void geteiltAblegen() const;
    Section* find(const QString& section) const;
    Section& findOrAdd(const QString& section) const;

    QString m_fileName;
    mutable std::vector<Section> m_sections;
    mutable QHash<QString, qsizetype> m_sectionIndex;
    mutable qint64 m_loadedStamp = 0; // modification time in ns
    mutable quint64 m_loadedInode = 0;
    mutable qint64 m_loadedSize = -1;
    mutable QByteArray m_loadedBytes; // the file's bytes as last read or written
    bool m_private = false;
    int m_stapel = 0;
    std::vector<Aenderung> m_offen;
};

}
