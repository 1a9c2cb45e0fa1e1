#pragma once
#include "heatingcosts/Fehlerprotokoll.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace domv {

class Database;

// The A records of the billing company: the file that assigns its Ordnungsbegriff
// and the administrator's customer number to each unit of the data sheet. The file is
// checked line by line (protocol of kind "A"), its valid records are read into
// TMP_A and taken over into SET_A, which every later exchange of a house relies on.
// File contents reach statements only as bound parameters.
class ASatzLeser {
public:
    explicit ASatzLeser(Database& db);

    // Edition 2.1 takes only files whose name contains "DTTECA"; 3.02 takes any name.
    // False with the German message when the name is refused.
    static bool dateinameErlaubt(const QString& pfad, QString* meldung = nullptr);
    // The non-empty lines of a file's bytes (Windows-1252, CR LF or LF).
    static QStringList zeilen(const QByteArray& inhalt);

    // Checks every line (CheckASatz without its question); fills protokoll() and the
    // valid marks. True when no record has an error.
    bool pruefen(const QStringList& zeilen);
    const Fehlerprotokoll& protokoll() const { return m_protokoll; }
    const QList<bool>& gueltig() const { return m_gueltig; }
    int gueltigeAnzahl() const;
    // The question asked after a protocol when some records are valid.
    static QString frageGueltige(int anzahl);

    // Empties TMP_A and appends one row per valid record whose house and unit exist;
    // `hinweis` gets the message of a record whose house or unit is not found. Returns
    // the number of rows appended. Throws DbError; the caller commits or rolls back.
    using Hinweis = std::function<void(const QString&)>;
    int einlesen(const QStringList& zeilen, const Hinweis& hinweis);
    // Customer number of the last record read.
    const QString& kundenNr() const { return m_kundenNr; }

    enum class Antwort { Ja, Nein, Abbrechen };
    using Frage = std::function<Antwort(const QString&)>;
    using Schritt = std::function<void(int position, int maximum)>;
    // Takes the first `anzahl` rows of TMP_A (by house and unit) over into SET_A: a
    // unit's earlier other Ordnungsbegriff is deleted, an Ordnungsbegriff held by
    // another unit is moved after "Ja". False after "Abbrechen" (nothing committed
    // here either way). Throws DbError.
    bool uebernehmen(int anzahl, const Frage& frage, const Schritt& schritt = {});

    static QString nutzerNr(int onr, int enr);

private:
    struct Felder {
        QString kunde, ob, nutzer, haus, einheit, art;
    };
    Felder felder(const QString& zeile) const;
    bool einheitBekannt(const QString& haus, const QString& einheit);

    Database& m_db;
    bool m_neu = false;
    Fehlerprotokoll m_protokoll;
    QList<bool> m_gueltig;
    QString m_kundenNr;
};

}
