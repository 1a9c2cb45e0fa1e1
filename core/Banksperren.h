#pragma once
#include <QList>

namespace domv {

class Database;

// Application locks of bank accounts: table DOMVLOCK, one row per locked
// BANKEN.NR. They keep two workstations from booking the open items or the
// statement lines of the same bank account at the same time. The insert itself
// takes a lock (the key on SATZ refuses a second row, committed or not), so two
// workstations cannot both find a bank free and lock it. A holder releases only
// the banks it locked itself. A row records the attachment that took it: a lock
// whose attachment no longer exists (a crashed or killed workstation) is free and
// removed by the next taker. Locks do not apply while this program is the only
// one attached to the database.
class Banksperren {
public:
    explicit Banksperren(Database& db);
    // Releases what is still held (errors are logged, never thrown).
    ~Banksperren();
    Banksperren(const Banksperren&) = delete;
    Banksperren& operator=(const Banksperren&) = delete;

    enum class Ergebnis {
        Gesperrt, // every bank of the list is held now
        Allein,   // some were locked already, but nobody else is attached: go on
        Belegt,   // another workstation holds one of them: none of the list was locked
    };
    // Locks the banks of the list, all or none. Its own unit of work (committed
    // so that the others see the rows) unless a caller's unit is open.
    Ergebnis sperren(const QList<int>& banken);
    // Releases those banks of the list that this holder locked.
    void freigeben(const QList<int>& banken);
    // Releases everything this holder locked.
    void freigeben();
    const QList<int>& gehalten() const { return m_gehalten; }

private:
    void beenden();
    bool verwaisteFreigeben(int bank);
    Database& m_db;
    QList<int> m_gehalten;
};

}
