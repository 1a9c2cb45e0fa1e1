#pragma once
#include <QString>
#include <QStringList>
#include <functional>

namespace domv {

class Database;
class ArgeSatz;

// The records of the two export files for the billing company, built from the work
// tables of the checked houses: per house the fuel stock (B) and the cost items (K)
// for the B/K file, the occupant periods (M) and the closing record (L) for the
// M/L file, in the edition of the installation (2.1 or 3.02).
//
// Every field is placed at its positions and must fill them exactly: a value that
// does not fit stops the run with a message naming house, unit and field, so that
// no record leaves at a wrong length and no occupant is left out unnoticed.
class Exportsaetze {
public:
    explicit Exportsaetze(Database& db);

    // Position of the run for the wait form (four steps per house).
    using Anzeige = std::function<void(int position, int maximum)>;
    void setAnzeige(Anzeige a) { m_anzeige = std::move(a); }

    // Builds the records of the houses in the given order. Houses without fuel stock
    // (SET_B) give no record. False with the German message in fehler() when a record
    // cannot be built; the lists are then incomplete and must not be written. A
    // failure of the cost, occupant or closing records' writer throws Schrittfehler
    // ("0013" K-Satz, "0011" M-Satz, "0012" L-Satz); nothing must be written then either.
    bool erstellen(const QList<int>& haeuser);
    const QStringList& bk() const { return m_bk; }
    const QStringList& ml() const { return m_ml; }
    const QString& fehler() const { return m_fehler; }

private:
    struct Haus;
    struct Zulang {};
    void haus(int onr);
    void BSatz(const Haus& h);
    void WriteKSatz(const Haus& h);
    void WriteMSatz(const Haus& h);
    void WriteLSatz(const Haus& h);
    // Puts the field at positions von-bis; a field of another length stops the run.
    void feld(ArgeSatz& s, int von, int bis, const QString& inhalt, const char* name);
    QString fertig(const ArgeSatz& s, const char* art);

    Database& m_db;
    bool m_neu = false;
    QStringList m_bk, m_ml;
    QString m_fehler;
    Anzeige m_anzeige;
    int m_onr = 0;
    int m_enr = 0;
    bool m_mwstJ = false;
};

}
