#pragma once
#include <QString>

namespace domv {

class Database;

// The running voucher number of a house (OBJEKTE.BELNR).
class Belegzaehler {
public:
    explicit Belegzaehler(Database& db);

    struct Stand {
        bool gefunden = false;
        int belnr = 0;
        QString obez;
    };
    Stand lesen(int onr);
    // " Für Haus 7-> Name"
    static QString statusText(int onr, const QString& obez);
    // Stores the number rounded to a whole number and commits; returns it.
    int speichern(int onr, double nummer);

private:
    Database& m_db;
};

}
